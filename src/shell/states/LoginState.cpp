/*
 * Forwards begin and update to the manager, but not end.
 */
#include "shell/states/LoginState.h"

void LoginState::StateBegin() { ForwardBegin(); }

void LoginState::StateUpdate() { ForwardUpdate(); }
