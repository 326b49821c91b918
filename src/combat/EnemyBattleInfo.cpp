/*
 * Keeps the enemy side's power pool, bars and fade value, and reports bars and fade to the sink if
 * one is set; the pool changes silently. DoHpValueTween reads the HP and Damage already stored in
 * the enemy, so the HP change has to be applied first.
 */
#include "combat/EnemyBattleInfo.h"

#include "combat/BattleEventSink.h"

namespace Quorvale::Battle {

void EnemyBattleInfo::DoPowerValue(float value) {
    PowerValue += value;
    if (PowerValue > kMaxPower) PowerValue = kMaxPower;
    if (PowerValue <= 0) PowerValue = 0;
}

void EnemyBattleInfo::DoHpValueTween(int wave, int sort, bool isRangeAtk, int SortC) {
    if (wave < 0 || wave >= static_cast<int>(_enemyBattleData.size())) return;
    auto& line = _enemyBattleData[wave];
    if (sort < 0 || sort >= static_cast<int>(line.size())) return;
    const EnemyBattleData& enemy = line[sort];
    // A killing hit has to be shown before IsDead is set, or neither bar nor number appears.
    if (enemy.IsDead) return;
    // The first range hit raises _rangeAtk and later ones skip the bar; a hit that is no range
    // attack gets through and lowers the flag again.
    if (!isRangeAtk || !_rangeAtk) {
        _rangeAtk = isRangeAtk;
        // With SortC at -1 any enemy may move the bar, otherwise just the one at that index; 30 of
        // 120 HP fills it to 0.25.
        if ((SortC == -1 || SortC == sort) && enemy.MaxHP > 0) {
            EnemyHPFill.Set(static_cast<float>(enemy.HP) / static_cast<float>(enemy.MaxHP));
            if (sink)
                sink->OnBattleEvent({BattleEvent::Kind::Gauge,
                                     BattleEvent::Side::Enemy,
                                     sort,
                                     "EnemyHPFill",
                                     {},
                                     EnemyHPFill.fill()});
        }
    }
    // Outside the bar's test, so each enemy struck by a range attack still gets its own number; a
    // blocked hit has Damage 0 and shows none.
    if (enemy.Damage != 0 && sink) {
        sink->OnBattleEvent({BattleEvent::Kind::Number, BattleEvent::Side::Enemy, sort, "DamageText",
                             std::to_string(enemy.Damage), static_cast<float>(enemy.Damage)});
        sink->OnBattleEvent({BattleEvent::Kind::AnimPlay, BattleEvent::Side::Enemy, sort, "DamageTextAnim",
                             "Anim_EnemyDamage", 0});
    }
}

void EnemyBattleInfo::DoCDEmptyTween() {
    EnemyCDFill.Set(0);
    if (sink)
        sink->OnBattleEvent({BattleEvent::Kind::Gauge, BattleEvent::Side::Enemy, -1, "EnemyCDFill", {}, 0});
}

void EnemyBattleInfo::DoEnemyIconAndTextFade(bool fadeIn) {
    IconAndTextAlpha = fadeIn ? 1.f : 0.f;
    if (sink)
        sink->OnBattleEvent({BattleEvent::Kind::Fade,
                             BattleEvent::Side::Enemy,
                             -1,
                             "EnemyIconAndText",
                             {},
                             IconAndTextAlpha});
}

}  // namespace Quorvale::Battle
