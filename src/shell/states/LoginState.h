/*
 * Declares a state overriding begin and update; its end stays the no-op.
 */
#pragma once
#include "shell/states/ISceneState.h"

class LoginState : public ISceneState {
public:
    explicit LoginState(SceneStateController* controller) : ISceneState(controller) {}
    void StateBegin() override;
    void StateUpdate() override;
};
