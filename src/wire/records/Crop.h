#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wire/records/WireTypes.h"

namespace Tanglow::Common {

// One farm plot: its seed, growth start and end, and status.
struct Crop {
    int16_t Index{};
    int32_t ItemID{};
    DateTime Start{};
    DateTime End{};
    uint8_t Status{};
};

}  // namespace Tanglow::Common
