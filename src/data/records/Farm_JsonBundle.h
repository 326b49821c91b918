#pragma once
#include <vector>

#include "data/records/Crop_JsonBundle.h"

// Reply of "home/farm".
struct Farm_JsonBundle {
    std::vector<Crop_JsonBundle> CropList;

    // Which fields the last read took no value for (not part of the reply).
    engine::JsonNotes jsonNotes;

    static constexpr auto JsonFields() {
        return engine::JsonFields(engine::Field("CropList", &Farm_JsonBundle::CropList));
    }
};
