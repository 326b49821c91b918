#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wire/records/Bundle.h"
#include "wire/records/Crop.h"
#include "wire/records/WireTypes.h"

namespace Tanglow::Common {

// The farm.
struct ResponeFarmBundle : Bundle {
    RecordArray<Common::Crop> List{};
};

}  // namespace Tanglow::Common
