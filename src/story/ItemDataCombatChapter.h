#pragma once

class CombatManager;
struct CombatChapterData;

// One chapter of the carousel: the pages that show it and its row of the chapter table (which
// outlives the carousel, as the tables live as long as the program).
struct ItemDataCombatChapter {
    ItemDataCombatChapter(CombatManager* manager, CombatChapterData* data)
        : combatManager(manager), combatChapterData(data) {}

    CombatManager* combatManager = nullptr;
    CombatChapterData* combatChapterData = nullptr;
};
