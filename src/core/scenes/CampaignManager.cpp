/*
 * Writes one log line each time the manager is updated.
 */
#include "core/scenes/CampaignManager.h"

#include "engine/Log.h"

void CampaignManager::StateUpdate() { engine::Log::Info("CampaignManager StateUpdate"); }
