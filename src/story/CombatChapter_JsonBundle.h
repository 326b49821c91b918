/*
 * Maps the reply's "List" array to records that CombatManager matches by chapter number, not by
 * position.
 */
#pragma once
#include <vector>

#include "engine/json/JsonRecord.h"
#include "story/Chapter_JsonBundle.h"

// Reply of GET "home/chapter".
struct CombatChapter_JsonBundle {
    std::vector<Chapter_JsonBundle> List;

    static constexpr auto JsonFields() {
        return engine::JsonFields(engine::Field("List", &CombatChapter_JsonBundle::List));
    }
};
