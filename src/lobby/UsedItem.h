#pragma once
#include <cstdint>
#include <memory>

#include "data/tables/IDataBaseInventoryItem.h"

namespace Quorvale {

// The seed picked in the farm's seed bag. indexInBackage holds the seed's item ID while one is
// picked (not a position in the bag), -1 otherwise.
class UsedItem {
public:
    std::shared_ptr<IDataBaseInventoryItem> iteminfo;
    int32_t indexInBackage = -1;
};

}  // namespace Quorvale
