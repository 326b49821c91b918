/*
 * Declares a scene state that overrides only its begin step.
 */
#pragma once
#include "shell/states/ISceneState.h"

class StoryState : public ISceneState {
public:
    explicit StoryState(SceneStateController* controller) : ISceneState(controller) {}
    void StateBegin() override;
};
