/*
 * Declares a state with one overridden step, its begin.
 */
#pragma once
#include "shell/states/ISceneState.h"

class CommunityState : public ISceneState {
public:
    explicit CommunityState(SceneStateController* controller) : ISceneState(controller) {}
    void StateBegin() override;
};
