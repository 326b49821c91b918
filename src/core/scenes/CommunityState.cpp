/*
 * Begins by calling the forwarding helper inherited from its base.
 */
#include "core/scenes/CommunityState.h"

void CommunityState::StateBegin() { ForwardBegin(); }
