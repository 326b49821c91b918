/*
 * Drives the enemy's side of a battle as a coroutine that waits out its cooldown, queues behind
 * the pets' attacks, then casts its skill or makes a normal hit. A hit picks a living pet slot,
 * takes off its HP and starts the hurt task, which plays either a shake or the pet's death. These
 * tasks share IsPlaying, IsPause, _isCircling and the attack queue, where -1 stands for the enemy.
 * Since Wave and CurrentSort may move on while a task is suspended, the enemy is looked up again
 * after waits instead of being kept from before them.
 */
#include "combat/BattleStory_BattleManager.h"
#include "engine/platform/Log.h"
#include "engine/tasks/Waits.h"

namespace Quorvale::Battle {

// ---- the enemy

engine::Task BattleStory_BattleManager::EnemyAttackAction() {
    // Looks the enemy up by the present Wave and CurrentSort on each call, so a pointer taken
    // before a wait can be renewed after it.
    auto current = [this] { return EnemyAt(Wave, CurrentSort); };
    for (;;) {
        if (!IsPlaying) co_return;
        while (IsPause) co_await engine::NextFrame{};
        while (_isCircling) co_await engine::NextFrame{};
        // No enemy at the current place means there is nobody left to act for, so the task ends
        // instead of waiting.
        EnemyBattleData* enemy = current();
        if (enemy == nullptr) co_return;
        if (enemy->IsCD_Normal || enemy->IsDead) {
            // A cooldown restored from the episode ends here; the task's own ends at its release.
            if (enemy->IsCD_Normal && !enemy->IsDead && enemy->ATKCD <= 0) enemy->IsCD_Normal = false;
            co_await engine::NextFrame{};
            continue;
        }
        // The tests below compare with exactly 1, so a bar at 0.99 still counts as charging.
        const float fill = _enemyBattleInfo.EnemyCDFill.fill();
        if (enemy->Is_Sleep) {
            // Its turn passes asleep and uses a round, so sleep runs out where nothing hits.
            if (fill == 1) {
                enemy->UseSleepRound();
                _enemyBattleInfo.EnemyCDFill.Set(0);
                enemy->ATKCD = CalculateASPD(enemy->SPD);
            }
            co_await engine::NextFrame{};
            continue;
        }
        // The skill has priority: with a full bar and power equal to or above SkillCost it is
        // cast, otherwise a full bar gives a normal attack. With a cost of 5, power 5 casts and
        // 4.9 hits.
        if (fill == 1 && _enemyBattleInfo.PowerValue >= static_cast<float>(enemy->SkillCost)) {
            engine::Log::Info("【敵人發動技能】");
            // The enemy takes its turn in the same queue as the pets and may act only once -1 is
            // at the front. LeaveQueue(-1) then lets the next entry come forward.
            PlayerAttackSortList.push_back(-1);
            co_await engine::WaitUntil([this] { return FirstInQueue(-1); });
            // Held by a pause as the pets are; asleep at the front, it leaves without acting.
            while (IsPause) co_await engine::NextFrame{};
            enemy = current();
            if (enemy->IsDead || enemy->Is_Sleep) {
                LeaveQueue(-1);
                continue;
            }
            // The cost is paid only here, after the queue and the sleep check, so an enemy that
            // fell or dozed off while waiting keeps its power.
            _enemyBattleInfo.DoPowerValue(-static_cast<float>(enemy->SkillCost));
            SkillActionData caster{SelectBy::ENEMY, CurrentSort, Wave};
            scheduler_.Start(DoSkillAction(enemy->IDSkill, caster));
            CheckBuffState(caster);
            enemy = current();
            _enemyBattleInfo.EnemyCDFill.Set(0);
            enemy->ATKCD = CalculateASPD(enemy->SPD);
            enemy->IsCD_Normal = true;
            // The place at the front is held through the follow-through, so the next attacker
            // doesn't start over this one.
            co_await BattleWait(kFollowThrough);
            LeaveQueue(-1);
        } else if (fill != 1) {
            co_await engine::NextFrame{};
            continue;
        } else {
            engine::Log::Info("【敵人發動普攻】");
            PlayerAttackSortList.push_back(-1);
            co_await engine::WaitUntil([this] { return FirstInQueue(-1); });
            // Held by a pause as the pets are; asleep at the front, it leaves without acting.
            while (IsPause) co_await engine::NextFrame{};
            enemy = current();
            if (enemy->IsDead || enemy->Is_Sleep) {
                LeaveQueue(-1);
                continue;
            }
            PlayAnim(BattleEvent::Side::Enemy, 0, "EnemyUnitAnim", "Anim_EnemyAttack");
            CheckBuffState({SelectBy::ENEMY, CurrentSort, Wave});
            Emit({BattleEvent::Kind::Sound, BattleEvent::Side::Enemy, 0, "SoundEffect",
                  enemy->NormalATK_Sound.empty() ? std::string("4") : enemy->NormalATK_Sound, 0});
            co_await BattleWait(kEnemyWindUp);
            while (IsPause) co_await engine::NextFrame{};
            enemy = current();
            // The target is picked after the wind-up, so a pet that went down during it is passed
            // over.
            int t = GetActionToPlayerSort(enemy->AtkType);
            if (t == -1) co_return;
            PetBattleData& pet = *PetAt(t);
            pet.DoHPValue(-enemy->ATK);
            pet.DoHpValueTween();
            scheduler_.Start(PlayerHurtAnim(t, false));
            // NormalATK_Effect is indexed by the slot of the pet that was hit. A list too short
            // for the slot, or an entry of -1, plays no effect.
            if (static_cast<size_t>(t) < enemy->NormalATK_Effect.size() &&
                enemy->NormalATK_Effect[static_cast<size_t>(t)] != -1)
                Emit({BattleEvent::Kind::EffectPlay,
                      BattleEvent::Side::Enemy,
                      enemy->NormalATK_Effect[static_cast<size_t>(t)],
                      "NormalATK_Effect",
                      {},
                      0});
            enemy->IsCD_Normal = true;
            // The last argument is the strength of the hit as a factor of ATK: 1 for a normal
            // attack, while skills pass their percentage divided by 100.
            ConSkill_ReflectDamageForth(SelectBy::ENEMY, Wave, CurrentSort, t, 1);
            ConSkill_ReflectDamageFifth(SelectBy::ENEMY, Wave, CurrentSort, t, 1);
            _enemyBattleInfo.EnemyCDFill.Set(0);
            enemy->ATKCD = CalculateASPD(enemy->SPD);
            co_await BattleWait(kFollowThrough);
            LeaveQueue(-1);
        }
        co_await engine::WaitUntil([this] {
            const EnemyBattleData* e = EnemyAt(Wave, CurrentSort);
            return e == nullptr || e->ATKCD <= 0;
        });
        if (!IsPlaying) co_return;
        // Leaving here keeps IsCD_Normal set; the check at the top of the loop clears it once
        // circling is over and ATKCD has run out.
        if (_isCircling) continue;
        if (EnemyBattleData* e = current()) e->IsCD_Normal = false;
        co_await engine::NextFrame{};
    }
}

// Picks the slot an enemy hits, or returns -1 once the pets are down. In that case it also stops
// play and declares the loss, so calling it has effects beyond the choice. Callers must test for
// -1 before using the slot.
int BattleStory_BattleManager::GetActionToPlayerSort(EnemyATKType _ATKType) {
    auto& cards = _petBattleInfo._petBattleData;
    const int n = static_cast<int>(cards.size());
    // The lowest value among the living, ties to the lowest slot.
    auto lowest = [&](auto value) {
        // Stays 0 when no pet has HP; the AllPetsDown test after the switch deals with that case.
        // For levels 5, 3, 3 among living pets the result is slot 1, as an equal value doesn't
        // replace the earlier one.
        int best = 0;
        bool found = false;
        for (int i = 0; i < n; ++i) {
            const PetBattleData& c = cards[static_cast<size_t>(i)];
            if (c.HP <= 0) continue;
            if (!found || value(c) < value(cards[static_cast<size_t>(best)])) best = i;
            found = true;
        }
        return best;
    };
    for (;;) {
        int pick = 0;
        switch (_ATKType) {
            case EnemyATKType::Player_Single_Level:
                pick = lowest([](const PetBattleData& c) { return c.Level; });
                break;
            case EnemyATKType::Player_Single_HP:
                pick = lowest([](const PetBattleData& c) { return c.HP; });
                break;
            default:
                // None and values without a rule act as random.
                pick = random_.NextInt(0, n);
                break;
        }
        // Tested before the pick is used and on each round, since with no pet standing the random
        // draw would repeat forever.
        if (AllPetsDown()) {
            _isCircling = true;
            IsPlaying = false;
            BattleResult(false);
            return -1;
        }
        // Only the random draw can land on a fallen pet; it is then drawn again.
        if (cards[static_cast<size_t>(pick)].HP != 0) return pick;
    }
}

// Shows the result of a hit whose HP loss is already applied: a shake if HP remains, otherwise the
// death. Skill hits wait 0.25 longer before HP is read, so the outcome reflects whatever else
// happened in that time.
engine::Task BattleStory_BattleManager::PlayerHurtAnim(int _sort, bool _isSkill) {
    if (_isSkill) co_await BattleWait(0.25f);
    while (IsPause) co_await engine::NextFrame{};
    PetBattleData* pet = PetAt(_sort);
    if (pet == nullptr || pet->IsEmpty()) co_return;
    if (pet->HP != 0) {
        PlayAnim(BattleEvent::Side::Pet, _sort, "playerUnitAnim", "Anim_CharacterPetsShake");
        co_return;
    }
    // Several hits can each start this task for one pet; the first to find HP at 0 runs the death
    // and later ones stop here.
    if (pet->IsDead) co_return;
    if (AllPetsDown()) {
        _isCircling = true;
        IsPlaying = false;
    }
    // Set before the wait below, so a second hurt task arriving during the delay sees the pet as
    // dead already.
    pet->IsDead = true;
    RemoveDeadPetDBuff(_sort);
    co_await BattleWait(0.25f);
    while (IsPause) co_await engine::NextFrame{};
    PlayAnim(BattleEvent::Side::Pet, _sort, "playerUnitAnim", "Anim_CharacterPetsDie");
    pet->SetIconButton(false);
    pet->SetSkillButton(false);
    if (pet->skillFrameState != PetBattleData::kSkillFrameIdle) pet->FireSkillFrame("Idle");
}

engine::Task BattleStory_BattleManager::EnenyHurtShakeDelay(int _sort) {
    // The short delay lets the shake follow the hit instead of starting with it.
    co_await BattleWait(0.15f);
    PlayAnim(BattleEvent::Side::Enemy, _sort, "EnemyUnitAnim", "Anim_EnemyShake");
}

}  // namespace Quorvale::Battle
