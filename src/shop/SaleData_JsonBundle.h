#pragma once
#include <cstdint>
#include <string>

#include "engine/json/JsonRecord.h"

// One offer of the sell shop: how many pieces a batch takes and what it pays.
struct SaleData_JsonBundle {
    int32_t id = 0;
    int32_t item_id = 0;
    std::string item_type;
    int32_t count = 0;
    std::string currency;
    int32_t coin = 0;

    static constexpr auto JsonFields() {
        using R = SaleData_JsonBundle;
        return engine::JsonFields(engine::Field("id", &R::id), engine::Field("item_id", &R::item_id),
                                  engine::Field("item_type", &R::item_type),
                                  engine::Field("count", &R::count), engine::Field("currency", &R::currency),
                                  engine::Field("coin", &R::coin));
    }
};
