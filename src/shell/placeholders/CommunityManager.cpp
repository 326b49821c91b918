/*
 * Logs one line per StateUpdate call and does nothing more.
 */
#include "shell/placeholders/CommunityManager.h"

#include "engine/platform/Log.h"

void CommunityManager::StateUpdate() { engine::Log::Info("CommunityManager StateUpdate"); }
