/*
 * Describes an equipment record whose stats add up over a tree of inlaid pieces of the same type.
 * The JSON field list appends the stats and the nested list to the base record's fields, so one
 * description serves the outer item and its pieces alike. The getters read those fields through
 * the private Sum template and change nothing.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "data/tables/IDataBase.h"

namespace Quorvale {

// Equipment; Mosaic holds the pieces inlaid into it, to any depth.
class DataBaseEquipped : public IDataBase {
public:
    float MaxHealth = 0;
    float MaxHealthRate = 0;
    float MaxPower = 0;
    float MaxPowerRate = 0;
    float StartPower = 0;
    // Starts at 15 where the other stats start at 0, so a default-constructed piece adds 15 to
    // GetAdditionalrecPowerper().
    float recPowerper = 15;
    float recPowerperRate = 0;
    // The attack and defence stats are whole numbers, yet their getters return float because Sum
    // adds up in float.
    int32_t Attack = 0;
    int32_t AttackRate = 0;
    int32_t Defence = 0;
    int32_t DefenceRate = 0;
    float Speed = 0;
    float SpeedRate = 0;
    float CriticalRate = 0;
    float CriticalDefenceRate = 0;
    // Pieces are held by value, so copying an item copies its whole tree and no piece can contain
    // itself; that is what makes the recursion in Sum end.
    std::vector<DataBaseEquipped> Mosaic;

    // Each sum is the record's own field plus the same sum of every inlaid piece, in list order.
    float GetAdditionalMaxHealth() const;
    float GetAdditionalMaxHealthRate() const;
    float GetAdditionalMaxPower() const;
    float GetAdditionalMaxPowerRate() const;
    float GetAdditionalStartPower() const;
    float GetAdditionalAttack() const;
    float GetAdditionalAttackRate() const;
    float GetAdditionalDefence() const;
    float GetAdditionalDefenceRate() const;
    float GetAdditionalSpeed() const;
    float GetAdditionalSpeedRate() const;
    float GetAdditionalrecPowerper() const;
    float GetAdditionalrecPowerperRate() const;
    float GetAdditionalCriticalDefenceRate() const;
    float GetAdditionalCriticalRate() const;

    static constexpr auto JsonFields() {
        using R = DataBaseEquipped;
        // The base fields come first, then this class's own. A stat added above needs an entry
        // here too, or the JSON description will not know it.
        return std::tuple_cat(
            IDataBase::JsonFields(),
            engine::JsonFields(
                engine::Field("MaxHealth", &R::MaxHealth), engine::Field("MaxHealthRate", &R::MaxHealthRate),
                engine::Field("MaxPower", &R::MaxPower), engine::Field("MaxPowerRate", &R::MaxPowerRate),
                engine::Field("StartPower", &R::StartPower), engine::Field("recPowerper", &R::recPowerper),
                engine::Field("recPowerperRate", &R::recPowerperRate), engine::Field("Attack", &R::Attack),
                engine::Field("AttackRate", &R::AttackRate), engine::Field("Defence", &R::Defence),
                engine::Field("DefenceRate", &R::DefenceRate), engine::Field("Speed", &R::Speed),
                engine::Field("SpeedRate", &R::SpeedRate), engine::Field("CriticalRate", &R::CriticalRate),
                engine::Field("CriticalDefenceRate", &R::CriticalDefenceRate),
                engine::Field("Mosaic", &R::Mosaic)));
    }

private:
    // Defined in the .cpp file, which is enough because only the getters there use it.
    template <class M>
    float Sum(M DataBaseEquipped::*field) const;
};

}  // namespace Quorvale
