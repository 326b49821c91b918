/*
 * Logs one line per StateUpdate call and does nothing more.
 */
#include "shell/placeholders/FriendManager.h"

#include "engine/platform/Log.h"

void FriendManager::StateUpdate() { engine::Log::Info("FriendManager StateUpdate"); }
