/*
 * Sends begin, end and update through to the scene manager.
 */
#include "shell/states/EntertainmentState.h"

void EntertainmentState::StateBegin() { ForwardBegin(); }

void EntertainmentState::StateEnd() { ForwardEnd(); }

void EntertainmentState::StateUpdate() { ForwardUpdate(); }
