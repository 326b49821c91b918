/*
 * Maps the reply's "List" array to records that CombatManager matches by level number, not by
 * position.
 */
#pragma once
#include <vector>

#include "engine/json/JsonRecord.h"
#include "story/Level_JsonBundle.h"

// Reply of GET "home/chapter/<chapter>".
struct CombatLevel_JsonBundle {
    std::vector<Level_JsonBundle> List;

    static constexpr auto JsonFields() {
        return engine::JsonFields(engine::Field("List", &CombatLevel_JsonBundle::List));
    }
};
