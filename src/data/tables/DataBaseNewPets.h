/*
 * Holds one pet's values as plain data and lists them in a compile-time member table that begins
 * with the base record's entries. Apart from that table there is no logic, so whoever fills or
 * reads a pet works on the fields directly. IDataBaseInventoryItem::Currency takes the inherited
 * ID and UUID from such a record to make a bag entry stand for the pet.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "data/records/RareType.h"
#include "data/tables/IDataBase.h"

namespace Quorvale {

// An owned pet, and the pet template of the tables. ID is the pet ID, UUID the owned pet's number.
// Pictures, sounds and the model are asset names.
class DataBaseNewPets : public IDataBase {
public:
    RareType _rareType = RareType::Rare_White;
    int32_t Level = 0;
    float Max_HP = 0;
    float ATK = 0;
    float SPD = 0;
    float NextHP = 0;
    float NextAtk = 0;
    float NextSpeed = 0;
    // The three fragment and coin fields are plain numbers; nothing here compares the held
    // fragments with the required ones or keeps them in step.
    int32_t Now_Fragment = 0;
    int32_t Require_Fragment = 0;
    int32_t Require_SilverCoin = 0;
    std::string Skill_Icon;
    std::string Skill_Name;
    std::string Skill_Name_0;
    float Skill_Cost = 0;
    std::string Skill_Instruction;
    std::string Skill_Instruction_0;
    std::string Skill_Sound;
    std::string NormalATK_Sound;
    std::string FullSprite;
    std::string ModelObject;
    std::string Pet_Sound;
    // Both times are plain text in this record and part of the member table, unlike the DateTime
    // fields of DataBasePets, which its table leaves out.
    std::string GainTime;
    std::string EditTime;

    static constexpr auto JsonFields() {
        using R = DataBaseNewPets;
        // The base entries come first, so Name, ID, UUID and icon are covered without being
        // repeated here. A new field needs its own entry, since the table holds only what is
        // listed.
        return std::tuple_cat(
            IDataBase::JsonFields(),
            engine::JsonFields(
                engine::Field("_rareType", &R::_rareType), engine::Field("Level", &R::Level),
                engine::Field("Max_HP", &R::Max_HP), engine::Field("ATK", &R::ATK),
                engine::Field("SPD", &R::SPD), engine::Field("NextHP", &R::NextHP),
                engine::Field("NextAtk", &R::NextAtk), engine::Field("NextSpeed", &R::NextSpeed),
                engine::Field("Now_Fragment", &R::Now_Fragment),
                engine::Field("Require_Fragment", &R::Require_Fragment),
                engine::Field("Require_SilverCoin", &R::Require_SilverCoin),
                engine::Field("Skill_Icon", &R::Skill_Icon), engine::Field("Skill_Name", &R::Skill_Name),
                engine::Field("Skill_Name_0", &R::Skill_Name_0), engine::Field("Skill_Cost", &R::Skill_Cost),
                engine::Field("Skill_Instruction", &R::Skill_Instruction),
                engine::Field("Skill_Instruction_0", &R::Skill_Instruction_0),
                engine::Field("Skill_Sound", &R::Skill_Sound),
                engine::Field("NormalATK_Sound", &R::NormalATK_Sound),
                engine::Field("FullSprite", &R::FullSprite), engine::Field("ModelObject", &R::ModelObject),
                engine::Field("Pet_Sound", &R::Pet_Sound), engine::Field("GainTime", &R::GainTime),
                engine::Field("EditTime", &R::EditTime)));
    }
};

using DataBaseNewPetsPtr = std::shared_ptr<DataBaseNewPets>;

}  // namespace Quorvale
