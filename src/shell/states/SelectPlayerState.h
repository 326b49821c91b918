/*
 * Declares a scene state with its own begin and update; StateEnd stays as ISceneState has it.
 */
#pragma once
#include "shell/states/ISceneState.h"

class SelectPlayerState : public ISceneState {
public:
    explicit SelectPlayerState(SceneStateController* controller) : ISceneState(controller) {}
    void StateBegin() override;
    void StateUpdate() override;
};
