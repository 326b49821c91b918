#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "net/records/Bundle.h"
#include "net/records/Crop.h"
#include "net/WireTypes.h"

namespace Tanglow::Common {

// Asks for the farm.
struct RequestFarmBundle : Bundle {
    RecordArray<Common::Crop> List{};
};

}  // namespace Tanglow::Common
