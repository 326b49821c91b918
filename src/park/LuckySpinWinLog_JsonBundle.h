#pragma once
#include <cstdint>
#include <string>

#include "engine/json/JsonRecord.h"

// One win of the wheel's log; `time` is the server's date-time text.
struct LuckySpinWinLog_JsonBundle {
    int32_t item_id = 0;
    std::string item_type;
    int32_t count = 0;
    std::string time;
    engine::JsonNotes jsonNotes;

    static constexpr auto JsonFields() {
        using R = LuckySpinWinLog_JsonBundle;
        return engine::JsonFields(engine::Field("item_id", &R::item_id),
                                  engine::Field("item_type", &R::item_type),
                                  engine::Field("count", &R::count), engine::Field("time", &R::time));
    }
};
