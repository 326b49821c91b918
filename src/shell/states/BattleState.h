#pragma once
#include "data/tables/DataBaseStage.h"
#include "shell/states/ISceneState.h"

// State of the older stage battle, made with its start stage. Nothing routes to it yet.
class BattleState : public ISceneState {
public:
    BattleState(SceneStateController* controller, DataBaseStage stage);

    // Hands the stage to the scene's battle manager, then forwards.
    void StateBegin() override;
    void StateEnd() override;
    void StateUpdate() override;

    DataBaseStage stage;
};
