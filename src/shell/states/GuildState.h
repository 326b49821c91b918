/*
 * Declares a state with begin and update overridden and end left empty.
 */
#pragma once
#include "shell/states/ISceneState.h"

class GuildState : public ISceneState {
public:
    explicit GuildState(SceneStateController* controller) : ISceneState(controller) {}
    void StateBegin() override;
    void StateUpdate() override;
};
