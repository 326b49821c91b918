/*
 * Gives the scene's battle manager its stage, then forwards the steps.
 */
#include "shell/states/BattleState.h"

#include <utility>

#include "engine/platform/Log.h"
#include "shell/states/IBattleManager.h"

BattleState::BattleState(SceneStateController* controller, DataBaseStage stage)
    : ISceneState(controller), stage(std::move(stage)) {}

void BattleState::StateBegin() {
    // Must precede ForwardBegin, so the manager begins with its stage set. With no manager
    // attached, this logs and ForwardBegin then throws.
    if (auto* battle = dynamic_cast<IBattleManager*>(stateSceneManager.get())) {
        battle->currentStages = stage;
    } else {
        engine::Log::Error(
            "BattleState: the scene's manager is no battle manager; the stage is not handed over");
    }
    ForwardBegin();
}

void BattleState::StateEnd() { ForwardEnd(); }

void BattleState::StateUpdate() { ForwardUpdate(); }
