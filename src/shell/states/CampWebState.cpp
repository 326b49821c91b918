/*
 * Forwards begin to the manager; end and update do nothing.
 */
#include "shell/states/CampWebState.h"

void CampWebState::StateBegin() { ForwardBegin(); }
