/*
 * Both steps of the state go straight to the forwarding helpers.
 */
#include "core/scenes/LoginState.h"

void LoginState::StateBegin() { ForwardBegin(); }

void LoginState::StateUpdate() { ForwardUpdate(); }
