/*
 * Declares a state whose begin, end and update all have their own overrides.
 */
#pragma once
#include "shell/states/ISceneState.h"

class MallState : public ISceneState {
public:
    explicit MallState(SceneStateController* controller) : ISceneState(controller) {}
    void StateBegin() override;
    void StateEnd() override;
    void StateUpdate() override;
};
