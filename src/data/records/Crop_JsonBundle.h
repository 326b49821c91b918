#pragma once
#include <cstdint>

#include "engine/json/JsonRecord.h"

// One plot of the farm reply.
struct Crop_JsonBundle {
    int32_t Index = 0;
    int32_t UUID = 0;
    int32_t ItemID = 0;
    float ActivitySec = 0;
    int32_t Status = 0;

    // Which fields the last read took no value for (not part of the reply).
    engine::JsonNotes jsonNotes;

    static constexpr auto JsonFields() {
        using R = Crop_JsonBundle;
        return engine::JsonFields(engine::Field("Index", &R::Index), engine::Field("UUID", &R::UUID),
                                  engine::Field("ItemID", &R::ItemID),
                                  engine::Field("ActivitySec", &R::ActivitySec),
                                  engine::Field("Status", &R::Status));
    }
};
