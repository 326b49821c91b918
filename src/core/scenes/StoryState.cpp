/*
 * Forwards begin and defines no other step of the state.
 */
#include "core/scenes/StoryState.h"

void StoryState::StateBegin() { ForwardBegin(); }
