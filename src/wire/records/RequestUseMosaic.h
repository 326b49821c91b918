#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wire/records/Bundle.h"
#include "wire/records/WireTypes.h"

namespace Tanglow::Common {

// Uses an item.
struct RequestUseMosaic : Bundle {
    int32_t UUID = -1;
    int32_t ItemID = -1;
};

}  // namespace Tanglow::Common
