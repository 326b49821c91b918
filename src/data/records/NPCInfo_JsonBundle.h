/*
 * Wraps the character introductions found under the key "List" in a vector that starts empty.
 */
#pragma once
#include <vector>

#include "data/records/NPC_JsonBundle.h"

// Reply of "login/chosen".
struct NPCInfo_JsonBundle {
    std::vector<NPC_JsonBundle> List;

    static constexpr auto JsonFields() {
        return engine::JsonFields(engine::Field("List", &NPCInfo_JsonBundle::List));
    }
};
