#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wire/records/WireTypes.h"

namespace Tanglow::Common {

// A change to one bag entry.
struct ItemEdits {
    uint8_t Action{};
    int16_t Var{};
    int32_t UUID{};
    int32_t ItemID{};
    int16_t Count{};
};

}  // namespace Tanglow::Common
