#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "net/records/Bundle.h"
#include "net/records/Level.h"
#include "net/WireTypes.h"

namespace Tanglow::Common {

// The experience table.
struct ResponeExpTable : Bundle {
    RecordArray<Common::Level> List{};
};

}  // namespace Tanglow::Common
