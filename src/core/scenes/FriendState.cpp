/*
 * Starts the state by passing its begin to ForwardBegin.
 */
#include "core/scenes/FriendState.h"

void FriendState::StateBegin() { ForwardBegin(); }
