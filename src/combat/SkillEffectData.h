/*
 * Holds one skill table row as plain data and pairs its members with their JSON keys.
 */
#pragma once
#include <string>
#include <vector>

#include "combat/SkillType.h"
#include "engine/json/JsonRecord.h"

namespace Quorvale::Battle {

// One row of the skill table.
struct SkillEffectData {
    std::string skillId;
    SkillType skillType = SkillType::Single_Damage;
    std::vector<float> values;

    // A key here is the text used in the JSON, so renaming a member must leave its quoted key
    // alone.
    static constexpr auto JsonFields() {
        using R = SkillEffectData;
        return engine::JsonFields(engine::Field("skillId", &R::skillId),
                                  engine::Field("skillType", &R::skillType),
                                  engine::Field("values", &R::values));
    }
};

}  // namespace Quorvale::Battle
