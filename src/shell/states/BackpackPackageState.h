/*
 * Declares a state whose three steps are all overridden, so the manager receives each one.
 */
#pragma once
#include "shell/states/ISceneState.h"

class BackpackPackageState : public ISceneState {
public:
    explicit BackpackPackageState(SceneStateController* controller) : ISceneState(controller) {}
    void StateBegin() override;
    void StateEnd() override;
    void StateUpdate() override;
};
