/*
 * Passes begin and update on without any handling in between.
 */
#include "core/scenes/StartGameState.h"

void StartGameState::StateBegin() { ForwardBegin(); }

void StartGameState::StateUpdate() { ForwardUpdate(); }
