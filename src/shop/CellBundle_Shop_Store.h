#pragma once

#include "shop/PurchaseDataGroup_JsonBundle.h"

class StoreShopSystem;

// What the buy shop's list hands a row cell: the shop, the row, its tab and its index.
struct CellBundle_Shop_Store {
    StoreShopSystem* storeShopSystem = nullptr;
    const PurchaseDataGroup_JsonBundle* purchaseDataGroup_JsonBundle = nullptr;
    int nowToggleIndex = -1;
    int nowGroupIndex = -1;
    int btnIndex = -1;
};
