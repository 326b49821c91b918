#pragma once
#include <vector>

#include "engine/json/JsonRecord.h"
#include "park/LuckySpinReward_JsonBundle.h"

// The reply of the wheel's prize list, in sector order.
struct LuckySpinRewardList_JsonBundle {
    std::vector<LuckySpinReward_JsonBundle> items;
    engine::JsonNotes jsonNotes;  // a field of another type fails the reply

    static constexpr auto JsonFields() {
        using R = LuckySpinRewardList_JsonBundle;
        return engine::JsonFields(engine::Field("items", &R::items));
    }
};
