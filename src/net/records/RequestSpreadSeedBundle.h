#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "net/records/Bundle.h"
#include "net/WireTypes.h"

namespace Tanglow::Common {

// Sows a seed on plots.
struct RequestSpreadSeedBundle : Bundle {
    Array<int16_t> Indexs{};
    int32_t UUID{};
};

}  // namespace Tanglow::Common
