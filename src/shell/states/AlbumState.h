/*
 * Declares a state that overrides begin and update; ending stays a no-op.
 */
#pragma once
#include "shell/states/ISceneState.h"

class AlbumState : public ISceneState {
public:
    explicit AlbumState(SceneStateController* controller) : ISceneState(controller) {}
    void StateBegin() override;
    void StateUpdate() override;
};
