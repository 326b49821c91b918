#pragma once
#include <cstdint>
#include <string>

#include "engine/json/JsonRecord.h"

// The server's answer to a sale; only what was earned, its currency and the kind are read.
struct ReceiptBundle_Sell_Store {
    int32_t balance_coin = 0;
    int32_t balance_gCoin = 0;
    int32_t coin = 0;
    int32_t count = 0;
    int32_t item_id = 0;
    std::string item_type;
    std::string currency;

    static constexpr auto JsonFields() {
        using R = ReceiptBundle_Sell_Store;
        return engine::JsonFields(
            engine::Field("balance_coin", &R::balance_coin),
            engine::Field("balance_gCoin", &R::balance_gCoin), engine::Field("coin", &R::coin),
            engine::Field("count", &R::count), engine::Field("item_id", &R::item_id),
            engine::Field("item_type", &R::item_type), engine::Field("currency", &R::currency));
    }
};
