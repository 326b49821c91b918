/*
 * Declares a scene state that overrides begin, end and update, and hands its controller to
 * ISceneState.
 */
#pragma once
#include "shell/states/ISceneState.h"

class QuestAchievementState : public ISceneState {
public:
    explicit QuestAchievementState(SceneStateController* controller) : ISceneState(controller) {}
    void StateBegin() override;
    void StateEnd() override;
    void StateUpdate() override;
};
