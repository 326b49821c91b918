/*
 * Forwards begin, which throws when no scene manager is attached.
 */
#include "shell/states/CommunityState.h"

void CommunityState::StateBegin() { ForwardBegin(); }
