#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "net/records/Bundle.h"
#include "net/records/ItemMove.h"
#include "net/WireTypes.h"

namespace Tanglow::Common {

// Sells bag entries.
struct RequestSellItemsBundle : Bundle {
    uint8_t Action = 15;
    RecordArray<Common::ItemMove> props{};
    Array<int32_t> Equip{};
};

}  // namespace Tanglow::Common
