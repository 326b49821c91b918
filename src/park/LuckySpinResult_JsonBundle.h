#pragma once
#include <cstdint>
#include <string>

#include "engine/json/JsonRecord.h"

// The reply of a spin: the balances after it and the prize, with the sector the wheel stops on.
struct LuckySpinResult_JsonBundle {
    struct Balance {
        int32_t coin = 0;   // silver
        int32_t gCoin = 0;  // gold
        static constexpr auto JsonFields() {
            return engine::JsonFields(engine::Field("coin", &Balance::coin),
                                      engine::Field("gCoin", &Balance::gCoin));
        }
    };
    struct Item {
        int32_t id = 0;
        std::string type;
        int32_t count = 0;
        int32_t index = -1;  // none until the reply names one
        static constexpr auto JsonFields() {
            return engine::JsonFields(engine::Field("id", &Item::id), engine::Field("type", &Item::type),
                                      engine::Field("count", &Item::count),
                                      engine::Field("index", &Item::index));
        }
    };

    Balance balance;
    Item item;
    engine::JsonNotes jsonNotes;

    static constexpr auto JsonFields() {
        using R = LuckySpinResult_JsonBundle;
        return engine::JsonFields(engine::Field("balance", &R::balance), engine::Field("item", &R::item));
    }
};
