/*
 * Passes begin to the scene manager and logs on update.
 */
#include "shell/states/ArenaState.h"

#include "engine/platform/Log.h"

void ArenaState::StateBegin() { ForwardBegin(); }

void ArenaState::StateUpdate() { engine::Log::Info("ArenaState StateUpdate"); }
