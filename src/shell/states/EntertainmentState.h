/*
 * Declares a state that takes over begin, end and update from the empty base versions.
 */
#pragma once
#include "shell/states/ISceneState.h"

class EntertainmentState : public ISceneState {
public:
    explicit EntertainmentState(SceneStateController* controller) : ISceneState(controller) {}
    void StateBegin() override;
    void StateEnd() override;
    void StateUpdate() override;
};
