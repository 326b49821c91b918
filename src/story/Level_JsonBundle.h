#pragma once
#include <cstdint>
#include <vector>

#include "engine/json/JsonRecord.h"

// One level of a chapter's level reply: its number, whether it is unlocked, the stars held (one
// per achievement).
struct Level_JsonBundle {
    int32_t Level = 0;
    bool Interactive = false;
    std::vector<bool> Star;

    static constexpr auto JsonFields() {
        using R = Level_JsonBundle;
        return engine::JsonFields(engine::Field("Level", &R::Level),
                                  engine::Field("Interactive", &R::Interactive),
                                  engine::Field("Star", &R::Star));
    }
};
