#pragma once
#include <string>
#include <vector>

#include "data/records/CombatLevelData.h"

// The level table of one chapter; ID equals the chapter's indexChapter.
class DataBaseCombatLevel {
public:
    std::string ID;
    std::vector<CombatLevelData> combatLevelDatas;
};
