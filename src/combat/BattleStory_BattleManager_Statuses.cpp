/*
 * Puts statuses on pets and enemies, runs their turns, strips them, and keeps the visual effects
 * in step. An add call writes records through AddOrRefresh and then emits the play events. Each
 * record keeps the caster's lasting effect handle in BuffBelongs, and StopEffect needs that handle
 * to end the effect later. CheckBuffState runs the statuses that act on a unit's turn, while the
 * reflect methods turn part of an attack back on its dealer. A unit is addressed by side and slot,
 * an enemy also by wave, and a target lookup that finds nobody leaves the call without effect.
 */
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "combat/BattleStory_BattleManager.h"
#include "combat/StatusRounds.h"
#include "engine/platform/Log.h"

namespace Quorvale::Battle {

// ---- statuses

std::vector<Buff>* BattleStory_BattleManager::StatusOf(SkillActionData unit) {
    // The result points into the live unit, so writing through it changes that unit's own
    // statuses. Null means no unit was found there. The wave counts for enemies only.
    if (unit._slby == SelectBy::PLAYER) {
        PetBattleData* pet = PetAt(unit._sort);
        return pet != nullptr ? &pet->Status : nullptr;
    }
    EnemyBattleData* enemy = EnemyAt(unit._wave, unit._sort);
    return enemy != nullptr ? &enemy->Status : nullptr;
}

// Finds the handle of the effect a caster shows at a target position: index is the target's slot,
// not the caster's. The lasting flag picks between the list of looping status effects and the list
// of one-time skill effects. Every failure ends in kNoEffect, which callers must test before they
// emit.
int32_t BattleStory_BattleManager::CasterEffect(SkillActionData caster, int index, bool lasting) {
    const std::vector<int32_t>* list = nullptr;
    const std::string* lastingId = nullptr;
    std::string who;
    if (caster._slby == SelectBy::PLAYER) {
        PetBattleData* pet = PetAt(caster._sort);
        if (pet == nullptr) return Buff::kNoEffect;
        list = lasting ? &pet->SkillEffectConstPS : &pet->SkillEffectPS;
        lastingId = &pet->IDConstSkill;
        who = "pet " + std::to_string(caster._sort) + " (" + pet->IDSkill + ")";
    } else {
        EnemyBattleData* enemy = EnemyAt(caster._wave, caster._sort);
        if (enemy == nullptr) return Buff::kNoEffect;
        list = lasting ? &enemy->SkillEffectConstPS : &enemy->SkillEffectPS;
        lastingId = &enemy->IDConstSkill;
        who = "enemy " + std::to_string(caster._sort) + " of wave " + std::to_string(caster._wave) + " (" +
              enemy->IDSkill + ")";
    }
    // A skill without a lasting status has no lasting effect to find.
    if (lasting && lastingId->empty() && list->empty()) return Buff::kNoEffect;
    // With three effects, positions 0 to 2 are served; 3 or a negative position falls through to
    // the warning.
    if (index >= 0 && index < static_cast<int>(list->size())) return (*list)[static_cast<size_t>(index)];
    // The server's target type may not fit the table's skill, or no template was placed.
    engine::Log::Warning("BattleStory_BattleManager: " + who + " has no " + (lasting ? "lasting " : "") +
                         "effect at position " + std::to_string(index) + " of " +
                         std::to_string(list->size()) + "; nothing plays");
    return Buff::kNoEffect;
}

// Keeps one record per id: a repeat sets the round count anew instead of adding to it, so a status
// with 1 round left that is applied again for 3 has 3, not 4. The level of the first application
// stays. The position k selects which of the caster's lasting effects the record will own, and a
// caster without one still leaves a record, with kNoEffect.
void BattleStory_BattleManager::AddOrRefresh(std::vector<Buff>& status, SkillActionData caster,
                                             const std::string& id, int level, int round, int k) {
    const int32_t lasting = CasterEffect(caster, k, true);
    bool had = false;
    for (Buff& b : status) {
        if (b.ID != id) continue;
        // The old effect is not stopped: its new owner shows the status from now on.
        b.Round = round;
        b.BuffBelongs = lasting;
        had = true;
    }
    if (!had) status.push_back(Buff{id, level, round, lasting});
}

void BattleStory_BattleManager::PlayCasterEffect(SkillActionData caster, int index) {
    const int32_t effect = CasterEffect(caster, index, false);
    if (effect != Buff::kNoEffect)
        Emit({BattleEvent::Kind::EffectPlay, BattleEvent::Side::None, effect, "SkillEffect", {}, 0});
}

// Plays the one-time effect and the lasting one at the same position. Either may be absent without
// holding back the other. The lasting handle is the same one AddOrRefresh stored, so a later
// StopEffect matches what was started here.
void BattleStory_BattleManager::PlayCasterEffects(SkillActionData caster, int index) {
    PlayCasterEffect(caster, index);
    const int32_t effect = CasterEffect(caster, index, true);
    if (effect != Buff::kNoEffect)
        Emit({BattleEvent::Kind::EffectPlay, BattleEvent::Side::None, effect, "SkillEffect", {}, 0});
}

// The target is on the side opposite the caster. _ATPSort serves twice, as the target's slot and
// as the position in the caster's effect lists. A player's target is sought in the current Wave,
// not in the wave carried by the caster data.
void BattleStory_BattleManager::Add_Single_DeBuff(SkillActionData _skAcData, const std::string& _ID,
                                                  int _Level, int _Round, int _ATPSort) {
    std::vector<Buff>* target = nullptr;
    if (_skAcData._slby == SelectBy::PLAYER) {
        if (EnemyBattleData* enemy = EnemyAt(Wave, _ATPSort)) target = &enemy->Status;
    } else if (PetBattleData* pet = PetAt(_ATPSort)) {
        target = &pet->Status;
    }
    if (target == nullptr) return;
    AddOrRefresh(*target, _skAcData, _ID, _Level, _Round, _ATPSort);
    PlayCasterEffects(_skAcData, _ATPSort);
}

// Works like the single form for the whole opposing line. The fallen get the record too, but only
// living units get an effect.
void BattleStory_BattleManager::Add_Multiple_DeBuff(SkillActionData _skAcData, const std::string& _ID,
                                                    int _Level, int _Round) {
    std::vector<int> living;
    if (_skAcData._slby == SelectBy::PLAYER) {
        // Guards the direct index by Wave below, which has no range check of its own.
        if (EnemyAt(Wave, 0) == nullptr) return;
        auto& line = _enemyBattleInfo._enemyBattleData[static_cast<size_t>(Wave)];
        for (size_t i = 0; i < line.size(); ++i) {
            AddOrRefresh(line[i].Status, _skAcData, _ID, _Level, _Round, static_cast<int>(i));
            if (!line[i].IsDead) living.push_back(static_cast<int>(i));
        }
    } else {
        auto& cards = _petBattleInfo._petBattleData;
        for (size_t i = 0; i < cards.size(); ++i) {
            AddOrRefresh(cards[i].Status, _skAcData, _ID, _Level, _Round, static_cast<int>(i));
            if (!cards[i].IsDead) living.push_back(static_cast<int>(i));
        }
    }
    // Effects start only after the whole line has its records, in slot order.
    for (int i : living) PlayCasterEffects(_skAcData, i);
}

// Without _isConditional the caster receives its own buff; with it, the unit in slot _ATPSort on
// the caster's side does, for an enemy in the caster's wave. Only the receiver is redirected: the
// effects still come from the original caster, at position _ATPSort in both cases.
void BattleStory_BattleManager::Add_Single_Buff(SkillActionData _skAcData, const std::string& _ID, int _Level,
                                                int _Round, int _ATPSort, bool _isConditional) {
    SkillActionData receiver = _skAcData;
    if (_isConditional) receiver._sort = _ATPSort;
    std::vector<Buff>* target = StatusOf(receiver);
    if (target == nullptr) return;
    AddOrRefresh(*target, _skAcData, _ID, _Level, _Round, _ATPSort);
    PlayCasterEffects(_skAcData, _ATPSort);
}

void BattleStory_BattleManager::Add_Multiple_Buff(SkillActionData _skAcData, const std::string& _ID,
                                                  int _Level, int _Round) {
    std::vector<int> living;
    if (_skAcData._slby == SelectBy::PLAYER) {
        auto& cards = _petBattleInfo._petBattleData;
        for (size_t i = 0; i < cards.size(); ++i) {
            AddOrRefresh(cards[i].Status, _skAcData, _ID, _Level, _Round, static_cast<int>(i));
            if (!cards[i].IsDead) living.push_back(static_cast<int>(i));
        }
    } else {
        // A buff stays with the caster's own line, so the wave comes from the caster data here,
        // where the debuff above uses the current Wave.
        if (EnemyAt(_skAcData._wave, 0) == nullptr) return;
        auto& line = _enemyBattleInfo._enemyBattleData[static_cast<size_t>(_skAcData._wave)];
        for (size_t i = 0; i < line.size(); ++i) {
            AddOrRefresh(line[i].Status, _skAcData, _ID, _Level, _Round, static_cast<int>(i));
            if (!line[i].IsDead) living.push_back(static_cast<int>(i));
        }
    }
    for (int i : living) PlayCasterEffects(_skAcData, i);
}

// Each side reads its own slot argument: Player_Sort for a pet, Enemy_Wave with Enemy_Sort for an
// enemy. The unnamed flag has no influence.
void BattleStory_BattleManager::Remove_Single_DeOrBuff(SelectBy _slcby, const std::string& _ID,
                                                       int Enemy_Wave, int Enemy_Sort, int Player_Sort,
                                                       bool) {
    if (_slcby == SelectBy::PLAYER) {
        if (PetBattleData* pet = PetAt(Player_Sort)) pet->RemoveDeOrBuff(_ID);
    } else if (EnemyBattleData* enemy = EnemyAt(Enemy_Wave, Enemy_Sort)) {
        enemy->RemoveDeOrBuff(_ID);
    }
}

void BattleStory_BattleManager::StopEffect(const Buff& record) {
    // A status from the episode has no effect to stop.
    if (record.BuffBelongs == Buff::kNoEffect) return;
    // For a stop event the slot field carries the effect handle, not a unit's position.
    BattleEvent stop;
    stop.kind = BattleEvent::Kind::EffectStop;
    stop.slot = record.BuffBelongs;
    stop.name = record.ID;
    Emit(std::move(stop));
}

// The stops must go out before the clear, because the records hold the handles needed to name the
// effects.
void BattleStory_BattleManager::ClearStatus(std::vector<Buff>& status) {
    for (const Buff& b : status) StopEffect(b);
    status.clear();
}

// Strips the caster's own side of the ids in DebuffList and leaves other statuses in place. For
// enemies that is the line of the current Wave. Waking is handled per unit after its list is
// cleared, since sleep shows in more than the record.
void BattleStory_BattleManager::Remove_Multiple_AllDeBuff(SkillActionData _skAcData) {
    auto clear = [this](std::vector<Buff>& status) {
        for (const std::string& id : DebuffList) {
            auto it = std::find_if(status.begin(), status.end(), [&](const Buff& b) { return b.ID == id; });
            if (it == status.end()) continue;
            // The effect is stopped first: erasing invalidates the iterator and loses the handle.
            StopEffect(*it);
            status.erase(it);
        }
    };
    if (_skAcData._slby == SelectBy::PLAYER) {
        for (PetBattleData& card : _petBattleInfo._petBattleData) {
            // Sleep is noted before the clear so that only a pet this call woke is released, not
            // one that was awake all along.
            const bool slept = card.IsAsleep();
            clear(card.Status);
            // Woken by the clear, released as a pet woken by a hit is: else it has no way to act.
            if (slept && !card.IsAsleep()) card.Release(_petBattleInfo.PowerValue);
        }
        return;
    }
    if (EnemyAt(Wave, 0) == nullptr) return;
    for (EnemyBattleData& enemy : _enemyBattleInfo._enemyBattleData[static_cast<size_t>(Wave)]) {
        clear(enemy.Status);
        // Without its record a sleeper would never wake: no hit could use up its last round.
        if (!StatusRounds::Has(enemy.Status, "E0026A")) enemy.Is_Sleep = false;
    }
}

// The form with a slot serves one fallen enemy while its line fights on; the form with only a wave
// empties the whole line when the wave is over.
void BattleStory_BattleManager::RemoveDeadEnemyDBuff(int _wave, int _sort) {
    if (EnemyBattleData* enemy = EnemyAt(_wave, _sort)) ClearStatus(enemy->Status);
}

void BattleStory_BattleManager::RemoveDeadEnemyDBuff(int _wave) {
    if (EnemyAt(_wave, 0) == nullptr) return;
    for (EnemyBattleData& enemy : _enemyBattleInfo._enemyBattleData[static_cast<size_t>(_wave)])
        ClearStatus(enemy.Status);
}

void BattleStory_BattleManager::RemoveDeadPetDBuff(int PetSort) {
    if (PetBattleData* pet = PetAt(PetSort)) ClearStatus(pet->Status);
}

// Gives one turn to each status with a per-turn action; other ids pass through untouched. The
// caster data is a copy, so pointing it at the front enemy does not reach the caller.
void BattleStory_BattleManager::CheckBuffState(SkillActionData _skAcData) {
    // An enemy's rounds are the current enemy's: only the front enemy acts.
    if (_skAcData._slby == SelectBy::ENEMY) {
        _skAcData._wave = Wave;
        _skAcData._sort = CurrentSort;
    }
    std::vector<Buff>* status = StatusOf(_skAcData);
    if (status == nullptr) return;
    // Each status held when the tick begins takes one turn; what moves or arrives meanwhile waits.
    const std::vector<Buff> held = *status;
    // Walks the copy, because a turn may erase records from the live list and would invalidate an
    // iterator over it.
    for (const Buff& record : held) {
        status = StatusOf(_skAcData);
        if (!StatusRounds::Has(*status, record.ID)) continue;  // cleared by an earlier turn
        if (record.ID == "E0005A")
            ConSkill_MaxHPDamage(_skAcData);
        else if (record.ID == "E0028A")
            ConSkill_SpeedDownThird(_skAcData);
        else if (record.ID == "E0030A")
            ConSkill_SpeedDownFifth(_skAcData);
        else if (record.ID == "E0036A")
            ConSkill_SpeedUpSecFifth(_skAcData);
    }
}

// Takes 5 percent of maximum HP, not of what is left, and then spends a turn of the status. A pet
// that reaches 0 has its fall started here. For an enemy nothing more is needed, as
// EnemyWaveAction watches the front enemy's HP each frame.
void BattleStory_BattleManager::ConSkill_MaxHPDamage(SkillActionData _skAcData) {
    if (_skAcData._slby == SelectBy::PLAYER) {
        PetBattleData* pet = PetAt(_skAcData._sort);
        if (pet == nullptr) return;
        // Multiplying in 64 bits keeps a large MaxHP from overflowing. The division drops the
        // fraction: 1,999 gives 9,995 / 100 = 99, and anything below 20 gives 0.
        const auto damage = static_cast<int32_t>(static_cast<int64_t>(pet->MaxHP) * 5 / 100);
        pet->DoHPValue(-damage);
        pet->DoHpValueTween();
        pet->RemoveDeOrBuff("E0005A");
        // A fall by its own status is a fall like any other: no acting at 0 HP.
        if (pet->HP == 0 && !pet->IsDead) scheduler_.Start(PlayerHurtAnim(_skAcData._sort, false));
        return;
    }
    EnemyBattleData* enemy = EnemyAt(_skAcData._wave, _skAcData._sort);
    if (enemy == nullptr) return;
    const auto damage = static_cast<int32_t>(static_cast<int64_t>(enemy->MaxHP) * 5 / 100);
    enemy->DoHPValue(-damage);
    _enemyBattleInfo.DoHpValueTween(_skAcData._wave, _skAcData._sort, false, -1);
    enemy->RemoveDeOrBuff("E0005A");
}

// Undoes a speed change when its status is on its last round. The divisor is the percentage the
// speed was brought to: with 70, a speed of 84 becomes 84 / 70 * 100 = 120. On earlier rounds the
// speed stays as it is and only the turn is spent.
void BattleStory_BattleManager::ConSkill_SpeedRestore(SkillActionData _skAcData, const char* id,
                                                      float divisor, bool flagsCD) {
    std::vector<Buff>* status = StatusOf(_skAcData);
    if (status == nullptr) return;
    const Buff* record = StatusRounds::First(*status, id);
    if (record == nullptr) return;
    // StatusOf has already found this unit, so the lookups below are used without a null test.
    float* spd = nullptr;
    if (_skAcData._slby == SelectBy::PLAYER)
        spd = &PetAt(_skAcData._sort)->SPD;
    else
        spd = &EnemyAt(_skAcData._wave, _skAcData._sort)->SPD;
    // The round must be read before the removal below, which works on the list that record points
    // into.
    if (record->Round == 1) *spd = *spd / divisor * 100;
    // Raised on every turn of the status, not just the one that restores the speed.
    if (flagsCD) (_skAcData._slby == SelectBy::PLAYER ? _isPlayerCDChange : _isEnemyCDChange) = true;
    Remove_Single_DeOrBuff(_skAcData._slby, id, _skAcData._wave, _skAcData._sort, _skAcData._sort, true);
}

void BattleStory_BattleManager::ConSkill_SpeedDownThird(SkillActionData _skAcData) {
    ConSkill_SpeedRestore(_skAcData, "E0028A", 70, true);
}

void BattleStory_BattleManager::ConSkill_SpeedDownFifth(SkillActionData _skAcData) {
    ConSkill_SpeedRestore(_skAcData, "E0030A", 50, true);
}

void BattleStory_BattleManager::ConSkill_SpeedUpSecFifth(SkillActionData _skAcData) {
    ConSkill_SpeedRestore(_skAcData, "E0036A", 125, false);
}

// _slcby is the attacker's side, so the status is looked for on the other unit and the damage
// returns to the attacker. It is reckoned from the attacker's ATK, not from the HP the defender
// lost. Both units must exist, and each reflection takes one removal from the status.
void BattleStory_BattleManager::ConSkill_Reflect(const char* id, float share, SelectBy _slcby, int Enemy_Wave,
                                                 int Enemy_Sort, int Player_Sort, float _value) {
    PetBattleData* pet = PetAt(Player_Sort);
    EnemyBattleData* enemy = EnemyAt(Enemy_Wave, Enemy_Sort);
    if (pet == nullptr || enemy == nullptr) return;
    if (_slcby == SelectBy::ENEMY) {
        if (!StatusRounds::Has(pet->Status, id)) return;
        // The fraction is cut off: ATK 101 with _value 1.5 and share 0.5 makes 75.75, so 75 HP are
        // lost.
        enemy->DoHPValue(-static_cast<int32_t>(std::trunc(static_cast<float>(enemy->ATK) * _value * share)));
        _enemyBattleInfo.DoHpValueTween(Enemy_Wave, Enemy_Sort, false, -1);
        scheduler_.Start(EnenyHurtShakeDelay(0));
        pet->RemoveDeOrBuff(id);
        return;
    }
    if (!StatusRounds::Has(enemy->Status, id)) return;
    pet->DoHPValue(-static_cast<int32_t>(std::trunc(static_cast<float>(pet->ATK) * _value * share)));
    pet->DoHpValueTween();
    scheduler_.Start(PlayerHurtAnim(Player_Sort, true));
    enemy->RemoveDeOrBuff(id);
}

void BattleStory_BattleManager::ConSkill_ReflectDamageForth(SelectBy _slcby, int Enemy_Wave, int Enemy_Sort,
                                                            int Player_Sort, float _value) {
    ConSkill_Reflect("E0041A", 0.4f, _slcby, Enemy_Wave, Enemy_Sort, Player_Sort, _value);
}

void BattleStory_BattleManager::ConSkill_ReflectDamageFifth(SelectBy _slcby, int Enemy_Wave, int Enemy_Sort,
                                                            int Player_Sort, float _value) {
    ConSkill_Reflect("E0042A", 0.5f, _slcby, Enemy_Wave, Enemy_Sort, Player_Sort, _value);
}

}  // namespace Quorvale::Battle
