/*
 * A scene state that supplies begin and update and passes its controller on.
 */
#pragma once
#include "core/ISceneState.h"

class TrialState : public ISceneState {
public:
    explicit TrialState(SceneStateController* controller) : ISceneState(controller) { }
    void StateBegin() override;
    void StateUpdate() override;
};
