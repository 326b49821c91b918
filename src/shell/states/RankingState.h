/*
 * Declares a scene state with its own begin and update; StateEnd stays as ISceneState has it.
 */
#pragma once
#include "shell/states/ISceneState.h"

class RankingState : public ISceneState {
public:
    explicit RankingState(SceneStateController* controller) : ISceneState(controller) {}
    void StateBegin() override;
    void StateUpdate() override;
};
