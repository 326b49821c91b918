#pragma once
#include <vector>

#include "data/records/EventKanbanData.h"

// The event table: the boards of the exchange events.
class DataBaseEventKanban {
public:
    std::vector<EventKanbanData> listItemDataEventKanbans;

    static constexpr auto JsonFields() {
        return engine::JsonFields(
            engine::Field("listItemDataEventKanbans", &DataBaseEventKanban::listItemDataEventKanbans));
    }
};
