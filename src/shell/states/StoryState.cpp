/*
 * Passes begin on to ForwardBegin and overrides nothing else.
 */
#include "shell/states/StoryState.h"

void StoryState::StateBegin() { ForwardBegin(); }
