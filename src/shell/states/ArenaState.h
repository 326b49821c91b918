/*
 * Declares a state with its own begin and update; its end does nothing.
 */
#pragma once
#include "shell/states/ISceneState.h"

class ArenaState : public ISceneState {
public:
    explicit ArenaState(SceneStateController* controller) : ISceneState(controller) {}
    void StateBegin() override;
    void StateUpdate() override;
};
