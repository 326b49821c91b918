#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "net/records/Bundle.h"
#include "net/WireTypes.h"

namespace Tanglow::Common {

// Uses an item.
struct RequestUseMosaic : Bundle {
    int32_t UUID = -1;
    int32_t ItemID = -1;
};

}  // namespace Tanglow::Common
