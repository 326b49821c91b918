#pragma once
#include <cstdint>
#include <vector>

#include "engine/json/JsonRecord.h"

// Reply of "home/team": per team, the pet UUID of each slot, -1 for an empty slot.
struct PetTeam_JsonBundle {
    std::vector<std::vector<int32_t>> Team;

    // Which fields the last read took no value for (not part of the reply).
    engine::JsonNotes jsonNotes;

    static constexpr auto JsonFields() {
        return engine::JsonFields(engine::Field("Team", &PetTeam_JsonBundle::Team));
    }
};
