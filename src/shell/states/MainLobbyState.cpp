/*
 * Passes begin, end and update to the attached scene manager.
 */
#include "shell/states/MainLobbyState.h"

void MainLobbyState::StateBegin() { ForwardBegin(); }

void MainLobbyState::StateEnd() { ForwardEnd(); }

void MainLobbyState::StateUpdate() { ForwardUpdate(); }
