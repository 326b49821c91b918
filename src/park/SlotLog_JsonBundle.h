#pragma once
#include <cstdint>
#include <string>

#include "engine/json/JsonRecord.h"

// One entry of the slot machine's log; a count of 0 is a spin without a prize.
struct SlotLog_JsonBundle {
    int32_t id = 0;
    std::string item_type;
    int32_t count = 0;
    std::string time;

    static constexpr auto JsonFields() {
        using R = SlotLog_JsonBundle;
        return engine::JsonFields(engine::Field("id", &R::id), engine::Field("item_type", &R::item_type),
                                  engine::Field("count", &R::count), engine::Field("time", &R::time));
    }
};
