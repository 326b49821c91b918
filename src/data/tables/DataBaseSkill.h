/*
 * Defines the skill record that pets hold by value, with its member table and a conversion from
 * the wire form. Fields the conversion does not set keep the defaults declared here.
 */
#pragma once
#include <cstdint>
#include <string>

#include "data/records/SpawnState.h"
#include "data/tables/IDataBase.h"
#include "wire/records/SkillType.h"
#include "wire/records/interface_skill.h"

namespace Quorvale {

class DataBaseSkill : public IDataBase {
public:
    // Has to be declared because the constructor below suppresses the implicit one; without it a
    // skill could not be created empty and filled afterwards.
    DataBaseSkill() = default;
    // Copies icon name, name, kind, attack, animation time and power cost; level stays 1.
    explicit DataBaseSkill(const interface_skill& skill);

    std::string iconName;
    SkillType Type = SkillType::Default;
    int32_t level = 1;
    float Attack = 0;
    float powerCost = 0;
    float AnimDurtion = 0;
    // Neither spawn field is set by the wire conversion, so a converted skill starts with NoSpawn
    // and an empty projectile name.
    SpawnState spawnState = SpawnState::NoSpawn;
    std::string _spawnprojectile;

    static constexpr auto JsonFields() {
        using R = DataBaseSkill;
        return std::tuple_cat(
            IDataBase::JsonFields(),
            engine::JsonFields(engine::Field("iconName", &R::iconName), engine::Field("Type", &R::Type),
                               engine::Field("level", &R::level), engine::Field("Attack", &R::Attack),
                               engine::Field("powerCost", &R::powerCost),
                               engine::Field("AnimDurtion", &R::AnimDurtion),
                               engine::Field("spawnState", &R::spawnState),
                               engine::Field("_spawnprojectile", &R::_spawnprojectile)));
    }
};

}  // namespace Quorvale
