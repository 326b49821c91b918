/*
 * A scene state that overrides both begin and update of ISceneState.
 */
#pragma once
#include "core/ISceneState.h"

class AlbumState : public ISceneState {
public:
    explicit AlbumState(SceneStateController* controller) : ISceneState(controller) { }
    void StateBegin() override;
    void StateUpdate() override;
};
