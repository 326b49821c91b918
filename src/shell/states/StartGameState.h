/*
 * Declares a scene state with its own begin and update; StateEnd stays as ISceneState has it.
 */
#pragma once
#include "shell/states/ISceneState.h"

class StartGameState : public ISceneState {
public:
    explicit StartGameState(SceneStateController* controller) : ISceneState(controller) {}
    void StateBegin() override;
    void StateUpdate() override;
};
