/*
 * A scene manager whose only override is the update step.
 */
#pragma once
#include "core/ISceneManager.h"

class CampaignManager : public ISceneManager {
public:
    void StateUpdate() override;
};
