#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wire/records/Bundle.h"
#include "wire/records/WireTypes.h"

namespace Tanglow::Common {

// Sows a seed on plots.
struct RequestSpreadSeedBundle : Bundle {
    Array<int16_t> Indexs{};
    int32_t UUID{};
};

}  // namespace Tanglow::Common
