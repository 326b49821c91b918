/*
 * Forwards all three steps; only begin requires an attached manager.
 */
#include "shell/states/MallState.h"

void MallState::StateBegin() { ForwardBegin(); }

void MallState::StateEnd() { ForwardEnd(); }

void MallState::StateUpdate() { ForwardUpdate(); }
