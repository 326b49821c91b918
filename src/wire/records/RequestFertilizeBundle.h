#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wire/records/Bundle.h"
#include "wire/records/WireTypes.h"

namespace Tanglow::Common {

// Fertilizes plots with a bag item.
struct RequestFertilizeBundle : Bundle {
    Array<int16_t> Indexs{};
    int32_t UUID{};
    int16_t Size{};
};

}  // namespace Tanglow::Common
