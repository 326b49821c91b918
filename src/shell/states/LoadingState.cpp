/*
 * Forwards begin and update; ending does nothing.
 */
#include "shell/states/LoadingState.h"

void LoadingState::StateBegin() { ForwardBegin(); }

void LoadingState::StateUpdate() { ForwardUpdate(); }
