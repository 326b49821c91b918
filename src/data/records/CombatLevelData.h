#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "data/records/AchievementData.h"
#include "data/records/MayRewardData.h"
#include "data/records/StoryType.h"
#include "engine/json/JsonRecord.h"

// One level row of a chapter. The picture and music are asset names. The achievement and reward
// lists refer to item records, so the content loader fills them (they are not in the member table).
struct CombatLevelData {
    std::string indexLevel;
    std::string nameLevel;
    std::string nameLevel_0;
    int32_t energyLevel = 0;
    StoryType storyType = StoryType::Standby;
    bool isActive = false;
    bool isInteractable = false;
    std::string statusBtn;
    int32_t api = 0;
    std::string BattleBackground;
    std::string BattleMusic;
    std::vector<AchievementData> datasAchievement;
    std::vector<MayRewardData> datasMayReward;

    static constexpr auto JsonFields() {
        using R = CombatLevelData;
        return engine::JsonFields(
            engine::Field("indexLevel", &R::indexLevel), engine::Field("nameLevel", &R::nameLevel),
            engine::Field("nameLevel_0", &R::nameLevel_0), engine::Field("energyLevel", &R::energyLevel),
            engine::Field("storyType", &R::storyType), engine::Field("isActive", &R::isActive),
            engine::Field("isInteractable", &R::isInteractable), engine::Field("statusBtn", &R::statusBtn),
            engine::Field("api", &R::api), engine::Field("BattleBackground", &R::BattleBackground),
            engine::Field("BattleMusic", &R::BattleMusic));
    }
};
