/*
 * Declares a state overriding begin and update, leaving the base's empty end.
 */
#pragma once
#include "shell/states/ISceneState.h"

class CampaignState : public ISceneState {
public:
    explicit CampaignState(SceneStateController* controller) : ISceneState(controller) {}
    void StateBegin() override;
    void StateUpdate() override;
};
