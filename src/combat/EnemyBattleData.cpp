#include "combat/EnemyBattleData.h"

#include <algorithm>
#include <cstdint>

#include "combat/StatusRounds.h"

namespace Quorvale::Battle {

void EnemyBattleData::RemoveDeOrBuff(const std::string& id) { StatusRounds::UseRound(Status, id, sink); }

void EnemyBattleData::DoHPValue(int32_t change) {
    Damage = 0;
    if (IsDead) return;
    // Wide, so that a doubled hit cannot overflow.
    int64_t value = change;
    if (value < 0 && StatusRounds::Has(Status, "E0038A")) {
        RemoveDeOrBuff("E0038A");
        value *= 2;
    }
    if (value < 0 && StatusRounds::Has(Status, "E0032A")) {
        RemoveDeOrBuff("E0032A");
        return;
    }
    int64_t hp = static_cast<int64_t>(HP) + value;
    HP = static_cast<int32_t>(std::clamp<int64_t>(hp, 0, std::max(MaxHP, 0)));
    Damage = static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
    if (value < 0 && StatusRounds::Has(Status, "E0026A")) UseSleepRound();
}

void EnemyBattleData::UseSleepRound() {
    const Buff* sleep = StatusRounds::First(Status, "E0026A");
    // A record of no rounds is in its last one, and a flag without a record has nothing to wait on.
    if (sleep == nullptr || sleep->Round <= 1) Is_Sleep = false;
    RemoveDeOrBuff("E0026A");
}

}  // namespace Quorvale::Battle
