/*
 * Holds one character's introduction as numbers and text, mapped by the key table in JsonFields.
 * NPCInfo_JsonBundle collects these entries in its List.
 */
#pragma once
#include <cstdint>
#include <string>

#include "engine/json/JsonRecord.h"

// Introduction of one creatable character.
struct NPC_JsonBundle {
    int32_t RID = 0;
    std::string Name;
    std::string FName;
    std::string Sex;
    std::string Memo;
    // A plain number: no enum or range is applied to it here.
    int32_t Personality = 0;

    static constexpr auto JsonFields() {
        using R = NPC_JsonBundle;
        return engine::JsonFields(engine::Field("RID", &R::RID), engine::Field("Name", &R::Name),
                                  engine::Field("FName", &R::FName), engine::Field("Sex", &R::Sex),
                                  engine::Field("Memo", &R::Memo),
                                  engine::Field("Personality", &R::Personality));
    }
};
