#pragma once
#include <cstdint>
#include <string>

#include "engine/json/JsonRecord.h"

// One bag entry of the bag reply; ItemType is the decimal text of the item kind.
struct Prop_JsonBundle {
    std::string ItemType;
    int32_t ItemID = 0;
    int32_t Quantity = 0;
    std::string GainTime;
    std::string EditTime;
    uint8_t Rare = 0;
    int16_t Level = 0;
    bool IsConsumption = false;

    // Which fields the last read took no value for (not part of the reply).
    engine::JsonNotes jsonNotes;

    static constexpr auto JsonFields() {
        using R = Prop_JsonBundle;
        return engine::JsonFields(
            engine::Field("ItemType", &R::ItemType), engine::Field("ItemID", &R::ItemID),
            engine::Field("Quantity", &R::Quantity), engine::Field("GainTime", &R::GainTime),
            engine::Field("EditTime", &R::EditTime), engine::Field("Rare", &R::Rare),
            engine::Field("Level", &R::Level), engine::Field("IsConsumption", &R::IsConsumption));
    }
};
