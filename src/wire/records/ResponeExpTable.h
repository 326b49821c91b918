#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wire/records/Bundle.h"
#include "wire/records/Level.h"
#include "wire/records/WireTypes.h"

namespace Tanglow::Common {

// The experience table.
struct ResponeExpTable : Bundle {
    RecordArray<Common::Level> List{};
};

}  // namespace Tanglow::Common
