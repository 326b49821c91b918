#pragma once
#include <string>

#include "engine/json/JsonRecord.h"
#include "wire/records/SkillType.h"

namespace Quorvale {

// A plain, serialisable skill description.
struct interface_skill {
    std::string icon;
    std::string iconName;
    std::string Name;
    SkillType Type = SkillType::Default;
    float Attack = 0;
    float AnimDurtion = 0;
    float powerCost = 0;

    static constexpr auto JsonFields() {
        using R = interface_skill;
        return engine::JsonFields(engine::Field("icon", &R::icon), engine::Field("iconName", &R::iconName),
                                  engine::Field("Name", &R::Name), engine::Field("Type", &R::Type),
                                  engine::Field("Attack", &R::Attack),
                                  engine::Field("AnimDurtion", &R::AnimDurtion),
                                  engine::Field("powerCost", &R::powerCost));
    }
};

}  // namespace Quorvale
