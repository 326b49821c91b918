/*
 * Builds a skill record from a wire skill.
 */
#include "data/tables/DataBaseSkill.h"

namespace Quorvale {

DataBaseSkill::DataBaseSkill(const interface_skill& skill)
    : iconName(skill.iconName),
      Type(skill.Type),
      Attack(skill.Attack),
      powerCost(skill.powerCost),
      AnimDurtion(skill.AnimDurtion) {
    // Name belongs to the base class, so the initializer list cannot set it.
    Name = skill.Name;
}

}  // namespace Quorvale
