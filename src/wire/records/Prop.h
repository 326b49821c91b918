#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wire/records/WireTypes.h"

namespace Tanglow::Common {

// A stackable item in the bag.
struct Prop {
    int32_t UUID{};
    int32_t ItemID{};
    int16_t Count{};
    NullableString ItemType = std::string();
    int16_t Level{};
    uint8_t Rare{};
    float Durability = 1.0f;
    DateTime GainTime = DateTime::Now();
    DateTime EditTime = DateTime::Now();
};

}  // namespace Tanglow::Common
