#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wire/records/Bundle.h"
#include "wire/records/Mission.h"
#include "wire/records/WireTypes.h"

namespace Tanglow::Common {

// The stage table.
struct ResponeMissionBundle : Bundle {
    RecordArray<Common::Mission> List{};
};

}  // namespace Tanglow::Common
