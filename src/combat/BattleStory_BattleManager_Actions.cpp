/*
 * Plays the pets' turns as coroutine tasks. An attack or skill task switches off the pet's two
 * buttons, joins PlayerAttackSortList, waits to reach the front, acts, and leaves the queue after
 * a short follow-through, so that queued actors take turns. The cooldown it sets in ATKCD is run
 * down by Tick, and the task stays alive to release the pet once that reaches zero. AutoBattleIE
 * goes through the same entry points and so obeys the same queue.
 */
#include <utility>

#include "combat/BattleStory_BattleManager.h"
#include "engine/tasks/Waits.h"

namespace Quorvale::Battle {

// ---- player actions

void BattleStory_BattleManager::DoPlayerAttackAction(int _Sort) {
    // PlayerAttackIE dereferences PetAt without a test, so a slot with no pet has to be stopped
    // here.
    if (PetAt(_Sort) == nullptr) return;
    scheduler_.Start(PlayerAttackIE(_Sort));
}

void BattleStory_BattleManager::DoPlayerSkillAction(std::string _IDSkill, SkillActionData _skAcData) {
    if (_skAcData._slby != SelectBy::PLAYER || PetAt(_skAcData._sort) == nullptr) return;
    scheduler_.Start(PlayerSkillIE(std::move(_IDSkill), _skAcData));
}

engine::Task BattleStory_BattleManager::PlayerAttackIE(int s) {
    // A queued pet woken by a hit is pressable again; one place in the queue is all it gets.
    if (!IsPlaying || _isCircling || InQueue(s)) co_return;
    // The reference is held across the waits below, so the pet list must not be resized or
    // replaced while this task runs.
    PetBattleData& pet = *PetAt(s);
    pet.SetIconButton(false);
    pet.SetSkillButton(false);
    // Joining comes before the wait, which could not end otherwise. From here on an early exit
    // must call LeaveQueue, or the slot would stay at the front and hold up those behind it.
    PlayerAttackSortList.push_back(s);
    co_await engine::WaitUntil([this, s] { return FirstInQueue(s); });
    // Nothing lands while paused: the tick is frozen, so a hit now would be a free one.
    while (IsPause) co_await engine::NextFrame{};
    // Asleep at the front, it leaves without acting; waking releases it.
    if (pet.IsDead || pet.HP == 0 || pet.IsAsleep()) {
        LeaveQueue(s);
        co_return;
    }
    // With no living target the turn costs nothing: the buttons come back and no cooldown starts.
    if (const EnemyBattleData* enemy = CurrentEnemy(); enemy == nullptr || enemy->HP == 0) {
        if (!pet.IsAsleep()) {
            pet.SetIconButton(true);
            pet.SetSkillButton(true);
        }
        LeaveQueue(s);
        co_return;
    }
    PlayAnim(BattleEvent::Side::Pet, s, "playerUnitAnim", "Anim_CharacterPetsAttack");
    co_await BattleWait(kWindUp);
    while (IsPause) co_await engine::NextFrame{};
    Emit({BattleEvent::Kind::Sound, BattleEvent::Side::Pet, s, "SoundEffect",
          pet.NormalATK_Sound.empty() ? std::string("4") : pet.NormalATK_Sound, 0});
    EnemyBattleData& enemy = *EnemyAt(Wave, CurrentSort);
    enemy.DoHPValue(-pet.ATK);
    _enemyBattleInfo.DoHpValueTween(Wave, CurrentSort, false, -1);
    PlayAnim(BattleEvent::Side::Enemy, 0, "EnemyUnitAnim", "Anim_EnemyShake");
    if (pet.NormalATK_Effect != -1)
        Emit({BattleEvent::Kind::EffectPlay,
              BattleEvent::Side::Pet,
              pet.NormalATK_Effect,
              "NormalATK_Effect",
              {},
              0});
    pet.IsCD_Normal = true;
    ConSkill_ReflectDamageForth(SelectBy::PLAYER, Wave, CurrentSort, s, 1);
    ConSkill_ReflectDamageFifth(SelectBy::PLAYER, Wave, CurrentSort, s, 1);
    CheckBuffState({SelectBy::PLAYER, s, -1});
    if (pet.skillFrameState != PetBattleData::kSkillFrameIdle) pet.FireSkillFrame("Idle");
    pet.IconCoolDownImg.Set(1);
    pet.ATKCD = CalculateASPD(pet.SPD);
    co_await BattleWait(kFollowThrough);
    // The queue is freed before the cooldown ends, so others can act while this pet recovers.
    LeaveQueue(s);
    co_await engine::WaitUntil([&pet] { return pet.ATKCD <= 0; });
    while (IsPause) co_await engine::NextFrame{};
    if (_isCircling) co_await engine::NextFrame{};
    if (pet.IsDead) co_return;
    pet.IsCD_Normal = false;
    pet.Release(_petBattleInfo.PowerValue);
    PlayAnim(BattleEvent::Side::Pet, s, "playerUnitAnim", "Anim_CharacterPetsIdle");
}

engine::Task BattleStory_BattleManager::PlayerSkillIE(std::string _IDSkill, SkillActionData _skAcData) {
    const int s = _skAcData._sort;
    if (!IsPlaying || _isCircling || InQueue(s)) co_return;
    PetBattleData& pet = *PetAt(s);
    pet.SetIconButton(false);
    pet.SetSkillButton(false);
    PlayerAttackSortList.push_back(s);
    co_await engine::WaitUntil([this, s] { return FirstInQueue(s); });
    while (IsPause) co_await engine::NextFrame{};
    // Power is tested at the front because actors ahead may have spent it. With 5 power and two
    // queued skills costing 3, the first leaves 2; unless that has refilled to 3 by then, the
    // second becomes a plain attack.
    if (_petBattleInfo.PowerValue < static_cast<float>(pet.SkillCost)) {
        // The slot must be out before PlayerAttackIE runs, as that task quits for a slot still
        // queued; the fallback then joins at the back.
        LeaveQueue(s);
        scheduler_.Start(PlayerAttackIE(s));
        co_return;
    }
    // Asleep at the front, it leaves without acting; waking releases it.
    if (pet.IsDead || pet.HP == 0 || pet.IsAsleep()) {
        LeaveQueue(s);
        co_return;
    }
    if (const EnemyBattleData* enemy = CurrentEnemy(); enemy == nullptr || enemy->HP == 0) {
        if (!pet.IsAsleep()) {
            pet.SetIconButton(true);
            pet.SetSkillButton(true);
        }
        LeaveQueue(s);
        co_return;
    }
    // The skill plays as its own task; cost and cooldown are charged without waiting for it to
    // end.
    scheduler_.Start(DoSkillAction(_IDSkill, _skAcData));
    pet.IsCD_Normal = true;
    CheckBuffState(_skAcData);
    ++UseSkillTimesCount;
    _petBattleInfo.DoPowerValue(-static_cast<float>(pet.SkillCost));
    _petBattleInfo.PetPowerFill.Set(_petBattleInfo.PowerValue / PetBattleInfo::kMaxPower);
    if (pet.skillFrameState != PetBattleData::kSkillFrameIdle) pet.FireSkillFrame("Idle");
    pet.IconCoolDownImg.Set(1);
    pet.ATKCD = CalculateASPD(pet.SPD);
    co_await BattleWait(kFollowThrough);
    LeaveQueue(s);
    co_await engine::WaitUntil([&pet] { return pet.ATKCD <= 0; });
    while (IsPause) co_await engine::NextFrame{};
    if (_isCircling) co_await engine::NextFrame{};
    pet.IsCD_Normal = false;
    pet.Release(_petBattleInfo.PowerValue);
}

engine::Task BattleStory_BattleManager::ReleaseRestoredPet(int s) {
    PetBattleData& pet = *PetAt(s);
    co_await engine::WaitUntil([&pet] { return pet.ATKCD <= 0; });
    while (IsPause) co_await engine::NextFrame{};
    if (_isCircling) co_await engine::NextFrame{};
    if (pet.IsDead) co_return;
    pet.IsCD_Normal = false;
    pet.Release(_petBattleInfo.PowerValue);
}

engine::Task BattleStory_BattleManager::AutoBattleIE() {
    auto& cards = _petBattleInfo._petBattleData;
    while (IsAuto) {
        for (size_t i = 0; i < cards.size(); ++i) {
            co_await BattleWait(kAutoPace);
            // Taps while paused would each get a hit in on a frozen clock.
            while (IsPause) co_await engine::NextFrame{};
            if (!IsAuto) co_return;
            PetBattleData& pet = cards[i];
            if (pet.HP == 0) continue;
            const int slot = static_cast<int>(i);
            if (pet.SkillBtn && !_isCircling) {
                // SkillBtn may date from before another pet spent power, so the cost is compared
                // again. A pet that falls short is passed over for this round, its plain attack
                // included.
                if (_petBattleInfo.PowerValue < static_cast<float>(pet.SkillCost)) continue;
                DoPlayerSkillAction(pet.IDSkill, {SelectBy::PLAYER, slot, -1});
            }
            if (pet.PetIconBtn && !_isCircling) DoPlayerAttackAction(slot);
        }
        // Keeps the outer loop yielding when there are no cards, since the inner loop then has no
        // wait to reach.
        co_await engine::NextFrame{};
    }
}

}  // namespace Quorvale::Battle
