/*
 * Declares a state whose begin is its sole overridden step.
 */
#pragma once
#include "shell/states/ISceneState.h"

class FriendState : public ISceneState {
public:
    explicit FriendState(SceneStateController* controller) : ISceneState(controller) {}
    void StateBegin() override;
};
