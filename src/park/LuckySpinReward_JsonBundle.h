#pragma once
#include <cstdint>
#include <string>

#include "engine/json/JsonRecord.h"

// One prize of the wheel, one per sector.
struct LuckySpinReward_JsonBundle {
    int32_t id = 0;
    std::string type;
    int32_t count = 0;
    float probability = 0.f;  // not read
    int32_t angel = 0;        // not read

    static constexpr auto JsonFields() {
        using R = LuckySpinReward_JsonBundle;
        return engine::JsonFields(
            engine::Field("id", &R::id), engine::Field("type", &R::type), engine::Field("count", &R::count),
            engine::Field("probability", &R::probability), engine::Field("angel", &R::angel));
    }
};
