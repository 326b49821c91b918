#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wire/records/WireTypes.h"

namespace Tanglow::Common {

// One row of the experience table.
struct Level {
    int16_t level{};
    int32_t needExp{};
};

}  // namespace Tanglow::Common
