#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"

// One wave of a stage of the older stage battle: the terrain's object template and the monster IDs.
struct Waves {
    std::string TerrainModel;
    std::vector<int32_t> Enemys;

    static constexpr auto JsonFields() {
        return engine::JsonFields(engine::Field("TerrainModel", &Waves::TerrainModel),
                                  engine::Field("Enemys", &Waves::Enemys));
    }
};
