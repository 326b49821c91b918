/*
 * Applies HP changes to a pet card, works off its statuses and decides when its buttons open,
 * reporting the results as events. DoHPValue updates HP, text and damage number but not the bar,
 * which DoHpValueTween draws from the stored HP. Damage also uses up sleep, and its last round
 * leads through UseSleepRound to Release.
 */
#include "combat/PetBattleData.h"

#include <algorithm>
#include <cstdint>

#include "combat/BattleEventSink.h"
#include "combat/StatusRounds.h"

namespace Quorvale::Battle {

void PetBattleData::Emit(BattleEvent event) const {
    event.side = BattleEvent::Side::Pet;
    event.slot = slot;
    if (sink != nullptr) sink->OnBattleEvent(event);
}

bool PetBattleData::IsAsleep() const { return StatusRounds::Has(Status, "E0026A"); }

void PetBattleData::RemoveDeOrBuff(const std::string& id) { StatusRounds::UseRound(Status, id, sink); }

void PetBattleData::DoHPValue(int32_t change) {
    if (IsDead) return;
    int64_t value = change;
    // Doubling comes before the block, so a hit that meets both statuses uses a round of each and
    // costs no HP. Alone, E0038A turns -30 into -60.
    if (value < 0 && StatusRounds::Has(Status, "E0038A")) {
        value *= 2;
        RemoveDeOrBuff("E0038A");
    }
    if (value < 0 && StatusRounds::Has(Status, "E0032A")) {
        RemoveDeOrBuff("E0032A");
        return;
    }
    // HP 50 with a change of -60 gives -10, clamped to 0. A negative MaxHP counts as 0, since
    // clamp needs an upper bound no lower than the lower one.
    HP = static_cast<int32_t>(std::clamp<int64_t>(HP + value, 0, std::max(MaxHP, 0)));
    HPText = std::to_string(HP);
    Emit({BattleEvent::Kind::Text, {}, 0, "HPText", HPText, 0});
    if (value != 0) {
        float shown = static_cast<float>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
        Emit({BattleEvent::Kind::Number, {}, 0, "DamageText", std::to_string(value), shown});
        Emit({BattleEvent::Kind::AnimPlay, {}, 0, "DamageTextAnim", "Anim_PlayerDamage", 0});
    }
    if (value < 0) UseSleepRound();
}

void PetBattleData::UseSleepRound() {
    const Buff* sleep = StatusRounds::First(Status, "E0026A");
    if (sleep == nullptr) return;
    // A record of no rounds is in its last one.
    bool wakes = sleep->Round <= 1;
    // The round count is read before this call because sleep points into Status and may dangle
    // once the record is used up. Release has to follow, since it refuses a card that is still
    // asleep.
    RemoveDeOrBuff("E0026A");
    // Waking goes through the release rule, so a pet that is still cooling stays held.
    if (wakes) Release(sharedPower != nullptr ? *sharedPower : 0.f);
}

void PetBattleData::DoHpValueTween() {
    if (IsDead || MaxHP <= 0) return;
    HPBar.Set(static_cast<float>(HP) / static_cast<float>(MaxHP));
    Emit({BattleEvent::Kind::Gauge, {}, 0, "HPBar", {}, HPBar.fill()});
}

void PetBattleData::SetIconButton(bool pressable) {
    if (PetIconBtn == pressable) return;
    PetIconBtn = pressable;
    Emit({BattleEvent::Kind::Button, {}, 0, "PetIconBtn", {}, pressable ? 1.f : 0.f});
}

void PetBattleData::SetSkillButton(bool pressable) {
    if (SkillBtn == pressable) return;
    SkillBtn = pressable;
    Emit({BattleEvent::Kind::Button, {}, 0, "SkillBtn", {}, pressable ? 1.f : 0.f});
}

void PetBattleData::Release(float pool) {
    if (IsDead || IsCD_Normal || IsAsleep()) return;
    SetIconButton(true);
    // With a cost of 3, a pool of 2.5 opens the icon alone; a skill button that is already open is
    // left as it is.
    if (pool >= static_cast<float>(SkillCost)) SetSkillButton(true);
}

void PetBattleData::FireSkillFrame(const char* trigger) {
    // The string_view makes this compare characters, not pointers; a trigger other than "Glow"
    // gives the idle state.
    skillFrameState = std::string_view(trigger) == "Glow" ? kSkillFrameGlow : kSkillFrameIdle;
    Emit({BattleEvent::Kind::AnimTrigger, {}, 0, "playerUnitSkillHintAnim", trigger, 0});
}

}  // namespace Quorvale::Battle
