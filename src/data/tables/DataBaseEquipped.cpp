/*
 * Computes the total bonus of a piece of equipment together with everything inlaid in it. Each
 * public getter passes a pointer to one stat field to Sum, which walks the Mosaic tree. Totals are
 * worked out anew on each call, so a change to a field or piece shows at once.
 */
#include "data/tables/DataBaseEquipped.h"

namespace Quorvale {

template <class M>
float DataBaseEquipped::Sum(M DataBaseEquipped::*field) const {
    // The cast lets the int32_t stats share this template with the float ones; whole numbers stay
    // exact in a float up to 16777216.
    float total = static_cast<float>(this->*field);
    // Depth-first recursion that ends at pieces with an empty Mosaic. Attack 10 with inlaid pieces
    // of 3 and 2, the latter holding a piece of 1, gives 10 + 3 + (2 + 1) = 16.
    for (const auto& piece : Mosaic) total += piece.Sum(field);
    return total;
}

float DataBaseEquipped::GetAdditionalMaxHealth() const { return Sum(&DataBaseEquipped::MaxHealth); }
float DataBaseEquipped::GetAdditionalMaxHealthRate() const { return Sum(&DataBaseEquipped::MaxHealthRate); }
float DataBaseEquipped::GetAdditionalMaxPower() const { return Sum(&DataBaseEquipped::MaxPower); }
float DataBaseEquipped::GetAdditionalMaxPowerRate() const { return Sum(&DataBaseEquipped::MaxPowerRate); }
float DataBaseEquipped::GetAdditionalStartPower() const { return Sum(&DataBaseEquipped::StartPower); }
float DataBaseEquipped::GetAdditionalAttack() const { return Sum(&DataBaseEquipped::Attack); }
float DataBaseEquipped::GetAdditionalAttackRate() const { return Sum(&DataBaseEquipped::AttackRate); }
float DataBaseEquipped::GetAdditionalDefence() const { return Sum(&DataBaseEquipped::Defence); }
float DataBaseEquipped::GetAdditionalDefenceRate() const { return Sum(&DataBaseEquipped::DefenceRate); }
float DataBaseEquipped::GetAdditionalSpeed() const { return Sum(&DataBaseEquipped::Speed); }
float DataBaseEquipped::GetAdditionalSpeedRate() const { return Sum(&DataBaseEquipped::SpeedRate); }
float DataBaseEquipped::GetAdditionalrecPowerper() const { return Sum(&DataBaseEquipped::recPowerper); }
float DataBaseEquipped::GetAdditionalrecPowerperRate() const {
    return Sum(&DataBaseEquipped::recPowerperRate);
}
float DataBaseEquipped::GetAdditionalCriticalDefenceRate() const {
    return Sum(&DataBaseEquipped::CriticalDefenceRate);
}
float DataBaseEquipped::GetAdditionalCriticalRate() const { return Sum(&DataBaseEquipped::CriticalRate); }

}  // namespace Quorvale
