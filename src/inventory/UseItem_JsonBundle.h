#pragma once
#include <cstdint>

#include "engine/json/JsonRecord.h"

// The body of an item use: which item, and how many (always one).
struct UseItem_JsonBundle {
    int32_t item_id = 0;
    int32_t count = 1;

    static constexpr auto JsonFields() {
        using R = UseItem_JsonBundle;
        return engine::JsonFields(engine::Field("item_id", &R::item_id), engine::Field("count", &R::count));
    }
};
