#pragma once

#include "shop/SaleData_JsonBundle.h"

class StoreSellSystem;

// What the sell shop's list hands a row cell: the shop, the offer, its tab and its row.
struct CellBundle_Sell_Store {
    StoreSellSystem* storeSellSystem = nullptr;
    const SaleData_JsonBundle* saleData_JsonBundle = nullptr;
    int nowToggleIndex = -1;
    int nowBtnIndex = -1;
};
