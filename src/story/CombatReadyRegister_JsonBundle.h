#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"

// Reply of the start POST "home/chapter/<chapter>/level/<level>": the battle's skill ids.
struct CombatReadyRegister_JsonBundle {
    std::optional<std::vector<std::string>> Skill;

    static constexpr auto JsonFields() {
        return engine::JsonFields(engine::Field("Skill", &CombatReadyRegister_JsonBundle::Skill));
    }
};
