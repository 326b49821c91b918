/*
 * Declares a state that replaces all three empty base steps with its own.
 */
#pragma once
#include "shell/states/ISceneState.h"

class BattleStoryState : public ISceneState {
public:
    explicit BattleStoryState(SceneStateController* controller) : ISceneState(controller) {}
    void StateBegin() override;
    void StateEnd() override;
    void StateUpdate() override;
};
