#pragma once
#include <cstdint>
#include <string>

#include "engine/json/JsonRecord.h"

// One offer of the buy shop: what a batch holds, what it costs and how many more the player may buy.
struct PurchaseData_JsonBundle {
    int32_t id = 0;
    int32_t item_id = 0;
    std::string item_type;
    int32_t count = 0;
    std::string currency;
    int32_t coin = 0;
    int32_t off_coin = 0;
    float off = 1.f;
    int32_t limit = 0;

    static constexpr auto JsonFields() {
        using R = PurchaseData_JsonBundle;
        return engine::JsonFields(engine::Field("id", &R::id), engine::Field("item_id", &R::item_id),
                                  engine::Field("item_type", &R::item_type),
                                  engine::Field("count", &R::count), engine::Field("currency", &R::currency),
                                  engine::Field("coin", &R::coin), engine::Field("off_coin", &R::off_coin),
                                  engine::Field("off", &R::off), engine::Field("limit", &R::limit));
    }
};
