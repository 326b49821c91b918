/*
 * Adds first and clamps afterwards, so 8 plus 5 stores 10 and the surplus is lost.
 */
#include "combat/PetBattleInfo.h"

namespace Quorvale::Battle {

void PetBattleInfo::DoPowerValue(float value) {
    PowerValue += value;
    if (PowerValue > kMaxPower) PowerValue = kMaxPower;
    if (PowerValue <= 0) PowerValue = 0;
}

}  // namespace Quorvale::Battle
