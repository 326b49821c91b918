#pragma once
#include <vector>

#include "combat/SkillType.h"

namespace Quorvale::Battle {

// One skill's effect: its kind and up to two numbers.
struct EffectData {
    SkillType skillType = SkillType::Single_Damage;
    std::vector<float> values;
};

}  // namespace Quorvale::Battle
