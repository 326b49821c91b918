#pragma once
#include <string>
#include <vector>

#include "data/records/ExBundle_JsonBundle.h"

// Reply of an event's exchange table ("home/exchange/<event ID>"). The times are kept as sent;
// only the rows are used.
struct EventExReward_JsonBundle {
    std::vector<ExBundle_JsonBundle> list;
    std::string end_time;
    std::string start_time;
    engine::JsonNotes jsonNotes;  // a list of another type fails the table

    static constexpr auto JsonFields() {
        using R = EventExReward_JsonBundle;
        return engine::JsonFields(engine::Field("list", &R::list), engine::Field("end_time", &R::end_time),
                                  engine::Field("start_time", &R::start_time));
    }
};
