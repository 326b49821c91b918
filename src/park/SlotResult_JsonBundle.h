#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"

// The reply of a spin: one 1-based symbol number per reel, the prize (count 0: none), when, and the
// balances after it.
struct SlotResult_JsonBundle {
    struct Balance {
        int32_t coin = 0;   // silver
        int32_t gCoin = 0;  // gold
        static constexpr auto JsonFields() {
            return engine::JsonFields(engine::Field("coin", &Balance::coin),
                                      engine::Field("gCoin", &Balance::gCoin));
        }
    };

    std::vector<int32_t> fid;
    int32_t id = 0;
    std::string item_type;
    int32_t count = 0;
    std::string time;
    Balance balance;
    engine::JsonNotes jsonNotes;

    static constexpr auto JsonFields() {
        using R = SlotResult_JsonBundle;
        return engine::JsonFields(engine::Field("fid", &R::fid), engine::Field("id", &R::id),
                                  engine::Field("item_type", &R::item_type),
                                  engine::Field("count", &R::count), engine::Field("time", &R::time),
                                  engine::Field("balance", &R::balance));
    }
};
