#pragma once
#include <memory>
#include <string>

#include "data/tables/IDataBase.h"
#include "engine/json/JsonRecord.h"

// One possible reward of a level; the reward record is named by item ID in the content.
struct MayRewardData {
    std::shared_ptr<Quorvale::IDataBase> dataMayReward;
    std::string textMayRewardCount;

    static constexpr auto JsonFields() {
        return engine::JsonFields(engine::Field("textMayRewardCount", &MayRewardData::textMayRewardCount));
    }
};
