/*
 * A scene state that replaces begin and update and keeps the base constructor's controller.
 */
#pragma once
#include "core/ISceneState.h"

class RankingState : public ISceneState {
public:
    explicit RankingState(SceneStateController* controller) : ISceneState(controller) { }
    void StateBegin() override;
    void StateUpdate() override;
};
