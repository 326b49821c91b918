/*
 * Starts the scene through its manager; updates write a log line.
 */
#include "shell/states/CampaignState.h"

#include "engine/platform/Log.h"

void CampaignState::StateBegin() { ForwardBegin(); }

void CampaignState::StateUpdate() { engine::Log::Info("CampaignState StateUpdate"); }
