#include "data/tables/IDataBaseInventoryItem.h"

#include "data/store/Infoinspector.h"
#include "data/tables/DataBaseManager.h"
#include "engine/platform/Log.h"

namespace Quorvale {

IDataBaseInventoryItem& IDataBaseInventoryItem::Currency(int32_t itemID) {
    IDataBasePtr record =
        DataBaseManager::Instance ? DataBaseManager::Instance->GetItemsDataBaseByID(itemID) : nullptr;
    itemType = ItemType::Currency;
    // Without a table record the entry keeps the asked ID instead of reading an absent record.
    ItemID = record ? record->ID : itemID;
    itemInfo = record;
    auto player = Infoinspector::GetCurrentPlayer();
    // With 500 Coin, asking for item 1048 gives count 500. The balance is copied, so later changes
    // to the role do not show.
    if (itemID == kCoinItemID && player) {
        count = player->Coin;
    } else if (itemID == kGoldCoinItemID && player) {
        count = player->GoldCoin;
    } else {
        // Also reached for a known currency when there is no current role; count then keeps its
        // earlier value.
        engine::Log::Error("IDataBaseInventoryItem.Currency()找不到對應的貨幣資料 itemID : " +
                           std::to_string(itemID));
    }
    return *this;
}

IDataBaseInventoryItem& IDataBaseInventoryItem::Currency(const DataBaseNewPets& pet) {
    ItemID = pet.ID;
    UUID = pet.UUID;
    return *this;
}

}  // namespace Quorvale
