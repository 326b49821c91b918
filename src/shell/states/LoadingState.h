/*
 * Declares a state that replaces the base's default name once the base is constructed.
 */
#pragma once
#include "shell/states/ISceneState.h"

class LoadingState : public ISceneState {
public:
    explicit LoadingState(SceneStateController* controller) : ISceneState(controller) {
        m_StateName = "LoadingState";
    }
    void StateBegin() override;
    void StateUpdate() override;
};
