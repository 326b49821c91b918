/*
 * A scene state with its own begin and inherited update.
 */
#pragma once
#include "core/ISceneState.h"

class FriendState : public ISceneState {
public:
    explicit FriendState(SceneStateController* controller) : ISceneState(controller) { }
    void StateBegin() override;
};
