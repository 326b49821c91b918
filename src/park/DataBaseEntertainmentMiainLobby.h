#pragma once
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "park/EMiainLobbyData.h"

// The carousel's asset (content/park/EntertainmentMainLobby.json): one card per page, in page order
// (the wheel first, the slot machine second).
struct DataBaseEntertainmentMiainLobby {
    std::string ID;
    std::string Description;
    std::vector<EMiainLobbyData> datasEMiainLobby;

    static constexpr auto JsonFields() {
        using R = DataBaseEntertainmentMiainLobby;
        return engine::JsonFields(engine::Field("ID", &R::ID), engine::Field("Description", &R::Description),
                                  engine::Field("datasEMiainLobby", &R::datasEMiainLobby));
    }
};
