/*
 * Describes one pet slot with its fighting values, skills and equipment, and lists most of these
 * in a member table joined to the base record's. A new object is an empty slot until PetID is set.
 * The times are the exception: they are taken from the clock at construction and stay out of the
 * table.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/records/PetsPersonalityType.h"
#include "data/records/PetsType.h"
#include "data/tables/DataBaseEquipped.h"
#include "data/tables/DataBaseSkill.h"
#include "data/tables/IDataBase.h"
#include "engine/platform/DateTime.h"

namespace Quorvale {

// A pet slot of a role, and the record of a role-look template. PetID -1 marks an empty slot.
class DataBasePets : public IDataBase {
public:
    PetsType Type = PetsType::AverageType;
    int32_t Lineage = 1;
    int32_t Level = 1;
    float MaxHealth = 0;
    float Health = 0;
    float Attack = 0;
    float Speed = 0;
    float CriticalRate = 0;
    float CriticalDefenceRate = 0;
    PetsPersonalityType Personality = PetsPersonalityType::無;
    // Skills and equipment are held by value, so copying a pet copies these lists too, and a
    // change to one copy does not reach the other.
    std::vector<DataBaseSkill> Skills;
    std::vector<DataBaseEquipped> Equipment;
    std::vector<int32_t> Equip;
    // The 3D fighter of the older stage battle, by name of its object template.
    std::string ModelReference;
    // Separate from the inherited ID, which starts at 0; the empty-slot test depends on this
    // field, so setting ID alone does not fill the slot.
    int32_t PetID = -1;
    int32_t Rare = -1;
    int32_t BodyType = 0;
    float CDamage = 0;
    float Block = 0;
    float Agility = 0;
    // Each new object gets its own construction time here, so two default slots made at different
    // moments can differ in these fields.
    engine::DateTime GainTime = engine::DateTime::Now();
    engine::DateTime EditTime = engine::DateTime::Now();

    static constexpr auto JsonFields() {
        using R = DataBasePets;
        // GainTime and EditTime are not listed, so code that goes through this table neither sees
        // nor sets them.
        return std::tuple_cat(
            IDataBase::JsonFields(),
            engine::JsonFields(
                engine::Field("Type", &R::Type), engine::Field("Lineage", &R::Lineage),
                engine::Field("Level", &R::Level), engine::Field("MaxHealth", &R::MaxHealth),
                engine::Field("Health", &R::Health), engine::Field("Attack", &R::Attack),
                engine::Field("Speed", &R::Speed), engine::Field("CriticalRate", &R::CriticalRate),
                engine::Field("CriticalDefenceRate", &R::CriticalDefenceRate),
                engine::Field("Personality", &R::Personality), engine::Field("Skills", &R::Skills),
                engine::Field("Equipment", &R::Equipment), engine::Field("Equip", &R::Equip),
                engine::Field("ModelReference", &R::ModelReference), engine::Field("PetID", &R::PetID),
                engine::Field("Rare", &R::Rare), engine::Field("BodyType", &R::BodyType),
                engine::Field("CDamage", &R::CDamage), engine::Field("Block", &R::Block),
                engine::Field("Agility", &R::Agility)));
    }
};

using DataBasePetsPtr = std::shared_ptr<DataBasePets>;

}  // namespace Quorvale
