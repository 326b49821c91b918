/*
 * A scene state with its own begin and update, built on a controller.
 */
#pragma once
#include "core/ISceneState.h"

class GuildState : public ISceneState {
public:
    explicit GuildState(SceneStateController* controller) : ISceneState(controller) { }
    void StateBegin() override;
    void StateUpdate() override;
};
