#pragma once
#include <cstdint>
#include <string>

#include "engine/json/JsonRecord.h"

// One prize of the slot machine and its reel symbol: fid is the 1-based symbol number.
struct SlotReward_JsonBundle {
    int32_t fid = 0;
    int32_t id = 0;
    std::string item_type;
    int32_t count = 0;

    static constexpr auto JsonFields() {
        using R = SlotReward_JsonBundle;
        return engine::JsonFields(engine::Field("fid", &R::fid), engine::Field("id", &R::id),
                                  engine::Field("item_type", &R::item_type),
                                  engine::Field("count", &R::count));
    }
};
