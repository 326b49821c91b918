#pragma once
#include <vector>

#include "data/records/ExBundle_JsonBundle.h"

// Reply of an exchange-mall event's table ("home/mall/<event ID>"): its exchange rows.
struct EventReward_JsonBundle {
    std::vector<ExBundle_JsonBundle> List;
    engine::JsonNotes jsonNotes;  // a list of another type fails the table

    static constexpr auto JsonFields() {
        using R = EventReward_JsonBundle;
        return engine::JsonFields(engine::Field("List", &R::List));
    }
};
