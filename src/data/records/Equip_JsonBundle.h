/*
 * Carries one equipment entry from JSON into typed members through the key table in JsonFields.
 * Bag_JsonBundle holds a list of these under its "Equip" key.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"

// One equipment entry of the bag reply; parsed, not used.
struct Equip_JsonBundle {
    int32_t UUID = 0;
    int32_t ItemID = 0;
    std::string ItemType;
    int16_t Level = 0;
    int16_t Durability = 0;
    int16_t NDur = 0;
    // An unsigned byte, so 0 to 255; Pet_JsonBundle keeps its Rare as int32_t.
    uint8_t Rare = 0;
    std::string GainTime;
    std::string EditTime;
    int16_t Count = 0;
    // This list and the ones below start empty and have no fixed length, so check the size before
    // indexing.
    std::vector<float> Mods;
    int16_t StrLV = 0;
    std::vector<int32_t> Affix;
    int16_t Lineage = 0;
    int16_t MainCount = 0;
    std::string MainType;
    std::vector<std::string> SubType;
    std::vector<int32_t> Embed;

    // Keys are paired with members by hand, so a member added above stays out of the table until
    // it gets an entry here.
    static constexpr auto JsonFields() {
        using R = Equip_JsonBundle;
        return engine::JsonFields(
            engine::Field("UUID", &R::UUID), engine::Field("ItemID", &R::ItemID),
            engine::Field("ItemType", &R::ItemType), engine::Field("Level", &R::Level),
            engine::Field("Durability", &R::Durability), engine::Field("NDur", &R::NDur),
            engine::Field("Rare", &R::Rare), engine::Field("GainTime", &R::GainTime),
            engine::Field("EditTime", &R::EditTime), engine::Field("Count", &R::Count),
            engine::Field("Mods", &R::Mods), engine::Field("StrLV", &R::StrLV),
            engine::Field("Affix", &R::Affix), engine::Field("Lineage", &R::Lineage),
            engine::Field("MainCount", &R::MainCount), engine::Field("MainType", &R::MainType),
            engine::Field("SubType", &R::SubType), engine::Field("Embed", &R::Embed));
    }
};
