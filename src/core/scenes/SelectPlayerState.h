/*
 * A scene state that overrides begin and update, with its controller held through ISceneState.
 */
#pragma once
#include "core/ISceneState.h"

class SelectPlayerState : public ISceneState {
public:
    explicit SelectPlayerState(SceneStateController* controller) : ISceneState(controller) { }
    void StateBegin() override;
    void StateUpdate() override;
};
