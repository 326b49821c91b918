/*
 * Forwards the state's begin, while updates only write a log line.
 */
#include "core/scenes/ArenaState.h"

#include "engine/Log.h"

void ArenaState::StateBegin() { ForwardBegin(); }

void ArenaState::StateUpdate() {
    engine::Log::Info("ArenaState StateUpdate");
}
