#pragma once
#include <cstdint>

#include "data/tables/DataBaseStage.h"
#include "shell/states/ISceneManager.h"

enum class BattleType : int32_t { Null = 0, SemiBattle = 1 };

// Scene-manager base of the older stage battle: it holds the stage that the battle plays, which
// its scene state hands over when it begins.
class IBattleManager : public ISceneManager {
public:
    BattleType battleType = BattleType::Null;  // set up with the scene
    DataBaseStage currentStages;

    void StartBattle(const DataBaseStage& stage) { currentStages = stage; }
};
