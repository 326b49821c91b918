/*
 * Declares a state overriding all three steps, including the end on leaving.
 */
#pragma once
#include "shell/states/ISceneState.h"

class MainLobbyState : public ISceneState {
public:
    explicit MainLobbyState(SceneStateController* controller) : ISceneState(controller) {}
    void StateBegin() override;
    void StateEnd() override;
    void StateUpdate() override;
};
