#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wire/records/Bundle.h"
#include "wire/records/ItemMove.h"
#include "wire/records/WireTypes.h"

namespace Tanglow::Common {

// Sells bag entries.
struct RequestSellItemsBundle : Bundle {
    uint8_t Action = 15;
    RecordArray<Common::ItemMove> props{};
    Array<int32_t> Equip{};
};

}  // namespace Tanglow::Common
