/*
 * Logs one line per StateUpdate call and does nothing more.
 */
#include "shell/placeholders/CampaignManager.h"

#include "engine/platform/Log.h"

void CampaignManager::StateUpdate() { engine::Log::Info("CampaignManager StateUpdate"); }
