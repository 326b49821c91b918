#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wire/records/Bundle.h"
#include "wire/records/WireTypes.h"

namespace Tanglow::Common {

// Reports a stage: won (1) or lost (3), with its achievement flags.
struct RequestResultBundle : Bundle {
    int32_t Chapter{};
    int32_t Section{};
    uint8_t Action{};
    Array<bool> Star{};
};

}  // namespace Tanglow::Common
