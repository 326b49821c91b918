#pragma once
#include <cstdint>

#include "engine/json/JsonRecord.h"

// One possible harvest reward of a crop. No operation reads it.
struct CropReward {
    int32_t ID = 0;
    int32_t count_Max = 0;
    int32_t count_Min = 0;

    static constexpr auto JsonFields() {
        using R = CropReward;
        return engine::JsonFields(engine::Field("ID", &R::ID), engine::Field("count_Max", &R::count_Max),
                                  engine::Field("count_Min", &R::count_Min));
    }
};
