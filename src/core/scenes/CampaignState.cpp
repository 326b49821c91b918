/*
 * Begins through ForwardBegin; its update logs and forwards nothing.
 */
#include "core/scenes/CampaignState.h"

#include "engine/Log.h"

void CampaignState::StateBegin() { ForwardBegin(); }

void CampaignState::StateUpdate() {
    engine::Log::Info("CampaignState StateUpdate");
}
