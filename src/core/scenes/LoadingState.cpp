/*
 * Forwards both begin and update, adding no work of its own.
 */
#include "core/scenes/LoadingState.h"

void LoadingState::StateBegin() { ForwardBegin(); }

void LoadingState::StateUpdate() { ForwardUpdate(); }
