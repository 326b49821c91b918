/*
 * Logs one line per StateUpdate call and does nothing more.
 */
#include "shell/placeholders/ArenaManager.h"

#include "engine/platform/Log.h"

void ArenaManager::StateUpdate() { engine::Log::Info("ArenaManager StateUpdate"); }
