#pragma once
#include <vector>

#include "engine/json/JsonRecord.h"
#include "park/SlotLog_JsonBundle.h"

// The reply of the slot machine's log, oldest first.
struct SlotLogList_JsonBundle {
    std::vector<SlotLog_JsonBundle> list;
    engine::JsonNotes jsonNotes;

    static constexpr auto JsonFields() {
        using R = SlotLogList_JsonBundle;
        return engine::JsonFields(engine::Field("list", &R::list));
    }
};
