#pragma once
#include <vector>

#include "engine/json/JsonRecord.h"
#include "park/SlotReward_JsonBundle.h"

// The reply of the slot machine's prize table.
struct SlotRewardList_JsonBundle {
    std::vector<SlotReward_JsonBundle> list;
    engine::JsonNotes jsonNotes;  // a field of another type fails the reply

    static constexpr auto JsonFields() {
        using R = SlotRewardList_JsonBundle;
        return engine::JsonFields(engine::Field("list", &R::list));
    }
};
