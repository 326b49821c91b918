/*
 * Logs a line per update in place of other work.
 */
#include "core/scenes/ArenaManager.h"

#include "engine/Log.h"

void ArenaManager::StateUpdate() { engine::Log::Info("ArenaManager StateUpdate"); }
