#pragma once
#include <memory>
#include <string>

#include "data/tables/IDataBase.h"
#include "engine/json/JsonRecord.h"

// One achievement of a level. The reward is a reference to an item-table record; the content
// names it by item ID, so it is not in the member table.
struct AchievementData {
    bool star = false;
    std::string textAchCondition;
    std::string textAchCondition_0;
    std::shared_ptr<Quorvale::IDataBase> dataAchReward;

    static constexpr auto JsonFields() {
        using R = AchievementData;
        return engine::JsonFields(engine::Field("star", &R::star),
                                  engine::Field("textAchCondition", &R::textAchCondition),
                                  engine::Field("textAchCondition_0", &R::textAchCondition_0));
    }
};
