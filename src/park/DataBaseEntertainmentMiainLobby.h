#pragma once
#include <string>
#include <vector>

#include "park/EMiainLobbyData.h"

// The carousel's asset: one card per page, in page order (the wheel first, the slot machine second).
struct DataBaseEntertainmentMiainLobby {
    std::string ID;
    std::string Description;
    std::vector<EMiainLobbyData> datasEMiainLobby;
};
