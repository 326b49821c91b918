#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wire/records/WireTypes.h"

namespace Tanglow::Common {

// One day of the sign-in form and its reward.
struct Day {
    int32_t intDay{};
    int32_t ItemID = -1;
    int16_t Count{};
    bool Do{};
};

}  // namespace Tanglow::Common
