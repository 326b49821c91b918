/*
 * Forwards begin to the manager; the other steps stay empty.
 */
#include "shell/states/FriendState.h"

void FriendState::StateBegin() { ForwardBegin(); }
