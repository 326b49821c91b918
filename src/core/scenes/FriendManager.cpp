/*
 * Each update of this manager only writes a log line.
 */
#include "core/scenes/FriendManager.h"

#include "engine/Log.h"

void FriendManager::StateUpdate() { engine::Log::Info("FriendManager StateUpdate"); }
