/*
 * Declares a state overriding update alone; begin stays a no-op.
 */
#pragma once
#include "shell/states/ISceneState.h"

class FarmState : public ISceneState {
public:
    explicit FarmState(SceneStateController* controller) : ISceneState(controller) {}
    void StateUpdate() override;
};
