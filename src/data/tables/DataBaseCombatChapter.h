/*
 * Holds an ID and a list of chapter records, and pairs each with its JSON key so that generic JSON
 * code can reach them.
 */
#pragma once
#include <string>
#include <vector>

#include "data/records/CombatChapterData.h"

// The story chapter table, in carousel order.
class DataBaseCombatChapter {
public:
    std::string ID;
    std::vector<CombatChapterData> combatChapterDatas;

    static constexpr auto JsonFields() {
        return engine::JsonFields(
            engine::Field("ID", &DataBaseCombatChapter::ID),
            engine::Field("combatChapterDatas", &DataBaseCombatChapter::combatChapterDatas));
    }
};
