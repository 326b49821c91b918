/*
 * The manager's update does nothing beyond writing a log line.
 */
#include "core/scenes/CommunityManager.h"

#include "engine/Log.h"

void CommunityManager::StateUpdate() { engine::Log::Info("CommunityManager StateUpdate"); }
