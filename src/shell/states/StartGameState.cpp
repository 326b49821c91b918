/*
 * Passes begin and update on to ForwardBegin and ForwardUpdate.
 */
#include "shell/states/StartGameState.h"

void StartGameState::StateBegin() { ForwardBegin(); }

void StartGameState::StateUpdate() { ForwardUpdate(); }
