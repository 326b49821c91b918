/*
 * A scene state where only begin differs from the base.
 */
#pragma once
#include "core/ISceneState.h"

class StoryState : public ISceneState {
public:
    explicit StoryState(SceneStateController* controller) : ISceneState(controller) { }
    void StateBegin() override;
};
