#pragma once
#include <cstdint>
#include <vector>

#include "combat/ChapterResultReward_JsonBundle.h"
#include "engine/json/JsonRecord.h"

namespace Quorvale::Battle {

// Reply of PUT "home/chapter": what the level gave, its stars, and the role's level-up (Level 0
// when it did not go up).
struct CombatChapterResult_JsonBundle {
    static constexpr int32_t kCoinItemId = 1048;

    int32_t HasExp = 0;
    std::vector<ChapterResultReward_JsonBundle> PetFin;
    std::vector<ChapterResultReward_JsonBundle> ItemFin;
    std::vector<bool> Star;
    int16_t Level = 0;
    int16_t Fatigue = 0;
    std::vector<ChapterResultReward_JsonBundle> PetLp;
    std::vector<ChapterResultReward_JsonBundle> ItemLp;

    static constexpr auto JsonFields() {
        using R = CombatChapterResult_JsonBundle;
        return engine::JsonFields(engine::Field("HasExp", &R::HasExp), engine::Field("PetFin", &R::PetFin),
                                  engine::Field("ItemFin", &R::ItemFin), engine::Field("Star", &R::Star),
                                  engine::Field("Level", &R::Level), engine::Field("Fatigue", &R::Fatigue),
                                  engine::Field("PetLp", &R::PetLp), engine::Field("ItemLp", &R::ItemLp));
    }
};

}  // namespace Quorvale::Battle
