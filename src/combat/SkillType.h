#pragma once
#include <cstdint>

namespace Quorvale::Battle {

// The kinds of battle skill effect; apart from the pet-skill kinds of the data tables.
enum class SkillType : int32_t {
    Single_Damage = 0,
    Single_Damage_Sort = 1,
    Multiple_Damage = 2,
    Single_Damage_ConMaxHPDg = 3,
    Single_Damage_ManaDg = 4,
    Single_Restore = 5,
    Single_RestoreHPLw = 6,
    Multiple_Restore = 7,
    Single_Sleep = 8,
    Multiple_Sleep = 9,
    Single_ConSpeedDown = 10,
    Multiple_ConSpeedDown = 11,
    Single_Defense = 12,
    Single_DefenseHPLw = 13,
    Multiple_Defense = 14,
    Single_BloodSuck = 15,
    Single_ConSpeedUpLw = 16,
    Single_InstantDead = 17,
    Single_MarkAddDamage = 18,
    Multiple_MarkAddDamage = 19,
    Multiple_ClearAllDebuff = 20,
    Single_ConReflectDamage = 21,
    Multiple_ConReflectDamage = 22,
};

}  // namespace Quorvale::Battle
