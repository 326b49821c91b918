/*
 * Declares a scene state that overrides begin, end and update for its controller.
 */
#pragma once
#include "shell/states/ISceneState.h"

class SettingState : public ISceneState {
public:
    explicit SettingState(SceneStateController* controller) : ISceneState(controller) {}
    void StateBegin() override;
    void StateEnd() override;
    void StateUpdate() override;
};
