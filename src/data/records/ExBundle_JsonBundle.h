#pragma once
#include <cstdint>
#include <string>

#include "engine/json/JsonRecord.h"

// One exchange row: what one redemption costs and what it gives. The rows of the exchange events
// and of the exchange mall.
struct ExBundle_JsonBundle {
    int32_t id = 0;
    int32_t item_id = 0;
    int32_t count = 0;
    int32_t cost_item_id = 0;
    int32_t cost_count = 0;
    std::string item_type;
    std::string cost_item_type;
    engine::JsonNotes jsonNotes;  // a cost that did not read keeps the row from being offered

    static constexpr auto JsonFields() {
        using R = ExBundle_JsonBundle;
        return engine::JsonFields(
            engine::Field("id", &R::id), engine::Field("item_id", &R::item_id),
            engine::Field("count", &R::count), engine::Field("cost_item_id", &R::cost_item_id),
            engine::Field("cost_count", &R::cost_count), engine::Field("item_type", &R::item_type),
            engine::Field("cost_item_type", &R::cost_item_type));
    }

    // The row's values; how it was read does not count.
    bool operator==(const ExBundle_JsonBundle& o) const {
        return id == o.id && item_id == o.item_id && count == o.count && cost_item_id == o.cost_item_id &&
               cost_count == o.cost_count && item_type == o.item_type && cost_item_type == o.cost_item_type;
    }
};
