#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wire/records/Bundle.h"
#include "wire/records/Crop.h"
#include "wire/records/WireTypes.h"

namespace Tanglow::Common {

// Asks for the farm.
struct RequestFarmBundle : Bundle {
    RecordArray<Common::Crop> List{};
};

}  // namespace Tanglow::Common
