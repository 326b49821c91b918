#pragma once
#include "shell/states/ISceneState.h"

// The game-centre scene's state; it forwards its steps to the scene's manager. Nothing builds it:
// no state type or scene name leads to the scene.
class GameCenterState : public ISceneState {
public:
    explicit GameCenterState(SceneStateController* controller) : ISceneState(controller) {
        m_StateName = "GameCenterState";
    }
    void StateBegin() override;
    void StateEnd() override;
    void StateUpdate() override;
};
