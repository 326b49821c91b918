/*
 * Begins through the scene manager, but updates only log.
 */
#include "shell/states/GuildState.h"

#include "engine/platform/Log.h"

void GuildState::StateBegin() { ForwardBegin(); }

void GuildState::StateUpdate() { engine::Log::Info("GuildState StateUpdate"); }
