/*
 * Hands the state's begin on through the inherited ForwardBegin.
 */
#include "core/scenes/CampWebState.h"

void CampWebState::StateBegin() { ForwardBegin(); }
