/*
 * Declares a state with its own begin and update but no end.
 */
#pragma once
#include "shell/states/ISceneState.h"

class PlayerInfoState : public ISceneState {
public:
    explicit PlayerInfoState(SceneStateController* controller) : ISceneState(controller) {}
    void StateBegin() override;
    void StateUpdate() override;
};
