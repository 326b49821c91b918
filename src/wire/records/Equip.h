#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wire/records/WireTypes.h"

namespace Tanglow::Common {

// A piece of equipment in the bag.
struct Equip {
    int32_t UUID{};
    int32_t ItemID{};
    NullableString ItemType = std::string();
    int16_t Level{};
    int16_t Durability = 1;
    int16_t NDur = 1;
    uint8_t Rare = 1;
    DateTime GainTime = DateTime::Now();
    DateTime EditTime = DateTime::Now();
    int16_t Count{};
    Array<float> Mods = std::vector<float>(26);
    int16_t StrLV{};
    Array<int32_t> Affix{};
    int16_t Lineage{};
    int16_t MainCount{};
    NullableString MainType{};
    Array<NullableString> SubType{};
    Array<int32_t> Embed{};
};

}  // namespace Tanglow::Common
