#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "data/records/ItemType.h"
#include "data/tables/DataBaseNewPets.h"
#include "data/tables/IDataBase.h"

namespace Quorvale {

// One bag entry. itemInfo is the item table's record (shared, not a copy).
class IDataBaseInventoryItem {
public:
    // Item IDs that stand for the role's two currencies; they are never bag entries.
    static constexpr int32_t kGoldCoinItemID = 1047;
    static constexpr int32_t kCoinItemID = 1048;

    int32_t UUID = -1;
    int32_t ItemID = -1;
    int32_t count = 0;
    ItemType itemType = ItemType::None;
    int32_t Rare = -1;
    std::shared_ptr<IDataBase> itemInfo;
    bool IsConsumption = false;
    int32_t Level = 0;
    float Durability = 1;
    std::string GainTime;
    std::string EditTime;

    // Turns the entry into a view of currency itemID with the current role's balance as count.
    IDataBaseInventoryItem& Currency(int32_t itemID);
    IDataBaseInventoryItem& Currency(const DataBaseNewPets& pet);
};

using IDataBaseInventoryItemPtr = std::shared_ptr<IDataBaseInventoryItem>;

}  // namespace Quorvale
