#pragma once
#include <vector>

#include "data/records/Pet_JsonBundle.h"

// Reply of "home/pet".
struct PetBag_JsonBundle {
    std::vector<Pet_JsonBundle> List;

    // Which fields the last read took no value for (not part of the reply).
    engine::JsonNotes jsonNotes;

    static constexpr auto JsonFields() {
        return engine::JsonFields(engine::Field("List", &PetBag_JsonBundle::List));
    }
};
