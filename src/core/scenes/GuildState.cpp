/*
 * Forwards begin, but handles update itself with a log line.
 */
#include "core/scenes/GuildState.h"

#include "engine/Log.h"

void GuildState::StateBegin() { ForwardBegin(); }

void GuildState::StateUpdate() {
    engine::Log::Info("GuildState StateUpdate");
}
