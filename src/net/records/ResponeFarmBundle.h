#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "net/records/Bundle.h"
#include "net/records/Crop.h"
#include "net/WireTypes.h"

namespace Tanglow::Common {

// The farm.
struct ResponeFarmBundle : Bundle {
    RecordArray<Common::Crop> List{};
};

}  // namespace Tanglow::Common
