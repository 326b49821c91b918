#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wire/records/Bundle.h"
#include "wire/records/WireTypes.h"

namespace Tanglow::Common {

// Waters (1) or harvests (2) plots; the plot list ends with -1.
struct RequestFarmActionBundle : Bundle {
    Array<int16_t> Indexs{};
    uint8_t Action{};
    int32_t Device{};
};

}  // namespace Tanglow::Common
