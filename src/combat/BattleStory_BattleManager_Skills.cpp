/*
 * Carries out skills for pets and enemies alike. DoSkillAction plays the caster's sound, settles a
 * target slot for an enemy and hands the skill id to OnSkillNew, which finds type and values in
 * EffectDataList; OnSkill does the same from a built-in table. Both end in RunSkill, which calls
 * one operation per type. Damage skills go through DamageStep or its multi-target counterpart,
 * while the others change HP, speed or power or add buffs. A pet's attack lands on the enemy at
 * Wave and CurrentSort; an enemy's target slot is left in ATPSort for follow-up effects, so those
 * must run after the step that sets it.
 */
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>

#include "combat/BattleStory_BattleManager.h"
#include "engine/platform/Log.h"
#include "engine/tasks/Waits.h"

namespace Quorvale::Battle {

// ---- skills

engine::Task BattleStory_BattleManager::DoSkillAction(std::string _IDSkill, SkillActionData _skAcData) {
    // The sound is optional: a missing caster or an empty name just skips the event, and the skill
    // still goes on.
    const std::string* sound = nullptr;
    int slot = -1;
    if (_skAcData._slby == SelectBy::PLAYER) {
        if (PetBattleData* pet = PetAt(_skAcData._sort)) sound = &pet->Skill_Sound;
    } else if (EnemyBattleData* enemy = EnemyAt(_skAcData._wave, _skAcData._sort)) {
        sound = &enemy->Skill_Sound;
    }
    if (sound != nullptr && !sound->empty())
        Emit({BattleEvent::Kind::Sound,
              _skAcData._slby == SelectBy::PLAYER ? BattleEvent::Side::Pet : BattleEvent::Side::Enemy,
              _skAcData._sort, "SoundEffect", *sound, 0});
    // An enemy's target is chosen up front even for skills that don't use the slot, because the
    // choice also detects that no pet is left. Only Single_Damage_Sort receives this slot; other
    // single-target skills choose again through EnemySkillTarget, so a random attack type may give
    // them a different pet.
    if (_skAcData._slby == SelectBy::ENEMY) {
        EnemyBattleData* enemy = EnemyAt(_skAcData._wave, _skAcData._sort);
        if (enemy != nullptr) slot = GetActionToPlayerSort(enemy->AtkType);
        // No pet left: the loss is declared, and the skill has nobody to act on.
        if (slot == -1) {
            co_await engine::NextFrame{};
            co_return;
        }
    }
    OnSkillNew(_skAcData, _IDSkill, slot);
    co_await engine::NextFrame{};
}

// Tells how many entries of a row's values RunSkill really uses for a type. It has to agree with
// the arguments passed there: a type that uses y needs 2, one that uses neither needs 0, and a
// type not named here counts as 1.
size_t BattleStory_BattleManager::ValuesRead(SkillType type) {
    switch (type) {
        case SkillType::Single_Damage_ConMaxHPDg:
        case SkillType::Single_Damage_ManaDg:
        case SkillType::Single_InstantDead:
            return 2;
        case SkillType::Single_Defense:
        case SkillType::Single_DefenseHPLw:
        case SkillType::Multiple_Defense:
        case SkillType::Single_ConSpeedUpLw:
        case SkillType::Single_MarkAddDamage:
        case SkillType::Multiple_MarkAddDamage:
        case SkillType::Multiple_ClearAllDebuff:
            return 0;
        default:
            return 1;
    }
}

void BattleStory_BattleManager::OnSkillNew(SkillActionData _skAcData, const std::string& _IDSkill,
                                           int _sort) {
    // An unknown id is logged and dropped, so the turn passes without an effect.
    auto it = EffectDataList.find(_IDSkill);
    if (it == EffectDataList.end()) {
        engine::Log::Error("不存在的技能ID : " + _IDSkill + "\nBattleStory_BattleManager.DoSkillAction()");
        return;
    }
    // Indexed by the numeric value of SkillType, so the order must follow that enum. A new type
    // needs its name at the matching position and a case in RunSkill, plus one in ValuesRead
    // unless it reads exactly one value.
    static constexpr const char* kNames[] = {
        "Single_Damage",
        "Single_Damage_Sort",
        "Multiple_Damage",
        "Single_Damage_ConMaxHPDg",
        "Single_Damage_ManaDg",
        "Single_Restore",
        "Single_RestoreHPLw",
        "Multiple_Restore",
        "Single_Sleep",
        "Multiple_Sleep",
        "Single_ConSpeedDown",
        "Multiple_ConSpeedDown",
        "Single_Defense",
        "Single_DefenseHPLw",
        "Multiple_Defense",
        "Single_BloodSuck",
        "Single_ConSpeedUpLw",
        "Single_InstantDead",
        "Single_MarkAddDamage",
        "Multiple_MarkAddDamage",
        "Multiple_ClearAllDebuff",
        "Single_ConReflectDamage",
        "Multiple_ConReflectDamage",
    };
    const EffectData& data = it->second;
    const auto type = static_cast<int32_t>(data.skillType);
    // Types come from data, so a number outside the name table is refused before it is used as an
    // index.
    if (type < 0 || type >= static_cast<int32_t>(std::size(kNames))) return;
    // The table refuses short rows when it loads; this only keeps a hand-made entry in bounds.
    if (data.values.size() < ValuesRead(data.skillType)) return;
    engine::Log::Warning(kNames[type]);
    // A value the row doesn't have becomes 0; the check above has made sure that the type doesn't
    // read it.
    const float x = data.values.empty() ? 0.f : data.values[0];
    const float y = data.values.size() < 2 ? 0.f : data.values[1];
    RunSkill(data.skillType, _skAcData, x, y, _sort);
}

// Resolves the id from the table below instead of EffectDataList, then takes the same road through
// RunSkill.
void BattleStory_BattleManager::OnSkill(SkillActionData _skAcData, const std::string& _IDSkill, int _sort) {
    // One type with its two values, shared by the ids listed. The meaning of v1 follows the type:
    // a percentage of ATK for damage, a flat amount of HP for restores, the percentage of speed
    // taken away for slowdowns. A 0 fills a value the type doesn't read.
    struct Row {
        SkillType type;
        float v1;
        float v2;
        std::initializer_list<std::string_view> ids;
    };
    static const Row kRows[] = {
        {SkillType::Single_Damage, 100, 0, {"E0006"}},
        {SkillType::Single_Damage, 120, 0, {"E0043"}},
        {SkillType::Single_Damage, 125, 0, {"E0010", "E0011", "E0012", "E0013", "E0014", "E0047", "E0049",
                                            "E0052", "E0053", "E0054", "E0056", "E0057", "E0058", "E0060",
                                            "E0061", "E0062", "E0064", "E0065", "E0066", "E0069", "E9006"}},
        {SkillType::Single_Damage, 130, 0, {"E0001", "E0008"}},
        {SkillType::Single_Damage, 150, 0, {"E0003", "E0045", "E0050"}},
        {SkillType::Single_Damage_Sort, 140, 0, {"E0007"}},
        {SkillType::Single_Damage_Sort, 160, 0, {"E0020"}},
        {SkillType::Single_Damage_Sort, 200, 0, {"E0021"}},
        {SkillType::Single_Damage_Sort, 210, 0, {"E0009"}},
        {SkillType::Multiple_Damage, 120, 0, {"E0002"}},
        {SkillType::Multiple_Damage,
         135,
         0,
         {"E0015", "E0016", "E0017", "E0018", "E0019", "E0048", "E0051", "E0055", "E0059", "E0063", "E0067",
          "E0068", "E9004"}},
        {SkillType::Multiple_Damage, 140, 0, {"E0004"}},
        {SkillType::Multiple_Damage, 150, 0, {"E0044"}},
        {SkillType::Multiple_Damage, 200, 0, {"E0046"}},
        {SkillType::Single_Damage_ConMaxHPDg, 100, 3, {"E0005"}},
        {SkillType::Single_Damage_ManaDg, 100, 3, {"E0022"}},
        {SkillType::Single_Restore, 100, 0, {"E0023"}},
        {SkillType::Single_RestoreHPLw, 120, 0, {"E0024"}},
        {SkillType::Multiple_Restore, 85, 0, {"E0025"}},
        {SkillType::Single_Sleep, 2, 0, {"E0026"}},
        {SkillType::Multiple_Sleep, 1, 0, {"E0027"}},
        {SkillType::Single_ConSpeedDown, 30, 0, {"E0028"}},
        {SkillType::Multiple_ConSpeedDown, 90, 0, {"E0029"}},
        {SkillType::Single_ConSpeedDown, 50, 0, {"E0030"}},
        {SkillType::Multiple_ConSpeedDown, 50, 0, {"E0031"}},
        {SkillType::Single_Defense, 0, 0, {"E0032"}},
        {SkillType::Single_DefenseHPLw, 0, 0, {"E0033"}},
        {SkillType::Multiple_Defense, 0, 0, {"E0034"}},
        {SkillType::Single_BloodSuck, 50, 0, {"E0035"}},
        {SkillType::Single_ConSpeedUpLw, 0, 0, {"E0036"}},
        {SkillType::Single_InstantDead, 100, 1, {"E0037"}},
        {SkillType::Single_MarkAddDamage, 0, 0, {"E0038"}},
        {SkillType::Multiple_MarkAddDamage, 0, 0, {"E0039"}},
        {SkillType::Multiple_ClearAllDebuff, 0, 0, {"E0040"}},
        {SkillType::Single_ConReflectDamage, 2, 0, {"E0041"}},
        {SkillType::Multiple_ConReflectDamage, 2, 0, {"E0042"}},
    };
    const Row* row = nullptr;
    // The scan doesn't stop at a match, so an id entered in two rows would take the later one.
    for (const Row& r : kRows) {
        if (std::find(r.ids.begin(), r.ids.end(), std::string_view(_IDSkill)) != r.ids.end()) row = &r;
    }
    if (row == nullptr) {
        engine::Log::Error("不存在的技能ID : " + _IDSkill + "\nBattleStory_BattleManager.DoSkillAction()");
        return;
    }
    RunSkill(row->type, _skAcData, row->v1, row->v2, _sort);
}

// One operation per skill type, shared by the table-driven and the built-in dispatch.
void BattleStory_BattleManager::RunSkill(SkillType type, const SkillActionData& c, float x, float y,
                                         int _sort) {
    switch (type) {
        case SkillType::Single_Damage:
            // The -1 leaves the choice of target to DamageStep, whereas the Sort variant below
            // hands on the slot already picked for this cast.
            Skill_Single_Damage(c, x, -1);
            break;
        case SkillType::Single_Damage_Sort:
            Skill_Single_Damage(c, x, _sort);
            break;
        case SkillType::Multiple_Damage:
            Skill_Multiple_Damage(c, x);
            break;
        case SkillType::Single_Damage_ConMaxHPDg:
            Skill_Single_Damage_ConMaxHPDg(c, x, y);
            break;
        case SkillType::Single_Damage_ManaDg:
            // Power is drained only if the hit found a target.
            if (DamageStep(c, x, -1)) Skill_Single_ManaDamage(c, y);
            break;
        case SkillType::Single_Restore:
            Skill_Single_Restore(c, x);
            break;
        case SkillType::Single_RestoreHPLw:
            Skill_Single_RestoreHPLw(c, x);
            break;
        case SkillType::Multiple_Restore:
            Skill_Multiple_Restore(c, x);
            break;
        case SkillType::Single_Sleep:
            Skill_Single_Sleep(c, x);
            break;
        case SkillType::Multiple_Sleep:
            Skill_Multiple_Sleep(c, x);
            break;
        case SkillType::Single_ConSpeedDown:
            Skill_Single_ConSpeedDown(c, x);
            break;
        case SkillType::Multiple_ConSpeedDown:
            Skill_Multiple_ConSpeedDown(c, x);
            break;
        case SkillType::Single_Defense:
            Skill_Single_Defense(c);
            break;
        case SkillType::Single_DefenseHPLw:
            Skill_Single_DefenseHPLw(c);
            break;
        case SkillType::Multiple_Defense:
            Skill_Multiple_Defense(c);
            break;
        case SkillType::Single_BloodSuck:
            Skill_Single_BloodSuck(c, x);
            break;
        case SkillType::Single_ConSpeedUpLw:
            Skill_Single_ConSpeedUpLw(c);
            break;
        case SkillType::Single_InstantDead:
            Skill_Single_InstantDead(c, x, y);
            break;
        case SkillType::Single_MarkAddDamage:
            Skill_Single_MarkAddDamage(c);
            break;
        case SkillType::Multiple_MarkAddDamage:
            Skill_Multiple_MarkAddDamage(c);
            break;
        case SkillType::Multiple_ClearAllDebuff:
            Skill_Multiple_ClearAllDebuff(c);
            break;
        case SkillType::Single_ConReflectDamage:
            Skill_Single_ConReflectDamage(c, x);
            break;
        case SkillType::Multiple_ConReflectDamage:
            Skill_Multiple_ConReflectDamage(c, x);
            break;
    }
}

// Normal and Cure multiply the two values as they are. Skill first adds the bonus to the skill
// factor and caps the sum at 400, so 300 with a bonus of 150 counts as 400, not 450. The factor is
// a plain multiplier here and isn't divided by 100.
float BattleStory_BattleManager::CalculateDamage(ATKType _type, float _atkValue, float _skillDamage,
                                                 float _skillDamageAdd) {
    switch (_type) {
        case ATKType::Normal:
        case ATKType::Cure:
            return _atkValue * _skillDamage;
        case ATKType::Skill:
            return std::min(_skillDamage + _skillDamageAdd, 400.f) * _atkValue;
    }
    return 0;
}

// With _isEqual set, _state is ignored and the floats must match exactly. Otherwise _state true
// asks whether _v1 is below _v2, and false whether it is above; equal values fail both.
bool BattleStory_BattleManager::CompareValue(float _v1, float _v2, bool _isEqual, bool _state) {
    if (_isEqual) return _v1 == _v2;
    return _state ? _v1 < _v2 : _v1 > _v2;
}

// Chooses a slot on the caster's own side by HP share, ATK or speed. With _isEqual false, _state
// true finds the lowest value and _state false the highest. Returns -1 if nobody there is alive.
int BattleStory_BattleManager::TargetDecision(SkillActionData _skAcData, CompareType _cType, bool _isEqual,
                                              bool _state) {
    _Tsv1 = 0;
    _Tsv2 = 0;
    struct Candidate {
        int index;
        float share;
        float measure;
    };
    std::vector<Candidate> candidates;
    auto consider = [&](int index, int32_t id, bool dead, int32_t hp, int32_t maxHp, int32_t atk, float spd) {
        // The dead and the empty places with ID -1 never become candidates, so each candidate
        // keeps its real slot number in index.
        if (dead || id == -1) return;
        // HP is compared as a share of the maximum, so 50 of 200 (0.25) is worse off than 30 of 60
        // (0.5). A maximum of 0 gives 0 instead of a division by zero.
        const float share = maxHp > 0 ? static_cast<float>(hp) / static_cast<float>(maxHp) : 0.f;
        const float measure = _cType == CompareType::HP    ? share
                              : _cType == CompareType::ATK ? static_cast<float>(atk)
                                                           : spd;
        candidates.push_back({index, share, measure});
    };
    if (_skAcData._slby == SelectBy::PLAYER) {
        const auto& cards = _petBattleInfo._petBattleData;
        for (size_t i = 0; i < cards.size(); ++i) {
            const PetBattleData& p = cards[i];
            consider(static_cast<int>(i), p.ID, p.IsDead, p.HP, p.MaxHP, p.ATK, p.SPD);
        }
    } else if (EnemyAt(_skAcData._wave, 0) != nullptr) {
        const auto& line = _enemyBattleInfo._enemyBattleData[static_cast<size_t>(_skAcData._wave)];
        for (size_t i = 0; i < line.size(); ++i) {
            const EnemyBattleData& e = line[i];
            consider(static_cast<int>(i), e.ID, e.IsDead, e.HP, e.MaxHP, e.ATK, e.SPD);
        }
    }
    if (candidates.empty()) {
        engine::Log::Error("明明都死光了卻還是要選擇對誰施放技能");
        return -1;
    }
    // When everyone is at full HP nobody needs the help more, and the caster itself is returned.
    // This applies to HP comparisons only.
    if (_cType == CompareType::HP &&
        std::all_of(candidates.begin(), candidates.end(), [](const Candidate& c) { return c.share == 1.f; }))
        return _skAcData._sort;
    int result = 0;
    for (const Candidate& c : candidates) {
        // Taken again from the first candidate while not above 0, as the rule is written.
        if (!(_Tsv1 > 0)) _Tsv1 = candidates.front().measure;
        _Tsv2 = c.measure;
        // A candidate takes over whenever the best so far doesn't strictly beat it, so ties go to
        // the later slot. Shares 0.5, 0.8, 0.5 with _state true give slot 0, keep it against 0.8,
        // then move to slot 2. The first candidate is compared with itself and thereby sets
        // result.
        if (!CompareValue(_Tsv1, _Tsv2, _isEqual, _state)) {
            _Tsv1 = _Tsv2;
            result = c.index;
        }
    }
    return result;
}

// Picks the pet for an enemy's skill and records it in ATPSort, which follow-up steps read. Once a
// result exists it returns -1 without asking, so the loss isn't declared a second time from here.
int BattleStory_BattleManager::EnemySkillTarget(SkillActionData caster) {
    EnemyBattleData* enemy = EnemyAt(caster._wave, caster._sort);
    if (enemy == nullptr || HasResult()) return -1;
    const int t = GetActionToPlayerSort(enemy->AtkType);
    if (t == -1) return -1;
    ATPSort = t;
    return t;
}

// A caster that is no longer there counts as ATK 0, so amounts based on it come out as 0.
int BattleStory_BattleManager::CasterATK(SkillActionData caster) {
    if (caster._slby == SelectBy::PLAYER) {
        PetBattleData* pet = PetAt(caster._sort);
        return pet != nullptr ? pet->ATK : 0;
    }
    EnemyBattleData* enemy = EnemyAt(caster._wave, caster._sort);
    return enemy != nullptr ? enemy->ATK : 0;
}

// The single hit on which the damaging one-target skills are built. It returns false when there
// was nobody to hit, and callers use that to skip their second effect. A slot of -1 means an enemy
// caster still has to choose; for a pet caster the slot is ignored.
bool BattleStory_BattleManager::DamageStep(SkillActionData caster, float v, int slot) {
    // The amount is cut toward zero: ATK 37 at 125 percent is 46.25 and takes 46 HP. The reflect
    // calls get the uncut factor 1.25 instead.
    const auto amount = static_cast<int32_t>(std::trunc(static_cast<float>(CasterATK(caster)) * v / 100.f));
    const float factor = v / 100.f;
    if (caster._slby == SelectBy::PLAYER) {
        EnemyBattleData* enemy = EnemyAt(Wave, CurrentSort);
        if (enemy == nullptr) return false;
        enemy->DoHPValue(-amount);
        _enemyBattleInfo.DoHpValueTween(Wave, CurrentSort, false, -1);
        scheduler_.Start(EnenyHurtShakeDelay(0));
        PlayCasterEffect(caster, CurrentSort);
        // Reflection runs after the hit has been applied. The first argument names the side that
        // attacked; the slots are passed enemy first and pet last whichever side that is.
        ConSkill_ReflectDamageForth(SelectBy::PLAYER, Wave, CurrentSort, caster._sort, factor);
        ConSkill_ReflectDamageFifth(SelectBy::PLAYER, Wave, CurrentSort, caster._sort, factor);
        return true;
    }
    int t = slot;
    if (t == -1) {
        t = EnemySkillTarget(caster);
        if (t == -1) return false;
    }
    // Recorded also when the slot was handed in, so that later steps find the pet really hit.
    ATPSort = t;
    PetBattleData* pet = PetAt(t);
    if (pet == nullptr) return false;
    pet->DoHPValue(-amount);
    pet->DoHpValueTween();
    scheduler_.Start(PlayerHurtAnim(t, true));
    PlayCasterEffect(caster, t);
    ConSkill_ReflectDamageForth(SelectBy::ENEMY, caster._wave, caster._sort, t, factor);
    ConSkill_ReflectDamageFifth(SelectBy::ENEMY, caster._wave, caster._sort, t, factor);
    return true;
}

void BattleStory_BattleManager::Skill_Single_Damage(SkillActionData _skAcData, float _value, int _SameSort) {
    DamageStep(_skAcData, _value, _skAcData._slby == SelectBy::PLAYER ? -1 : _SameSort);
}

// Hits everyone on the other side with the same truncated amount, worked out once before the loop,
// so changes to the caster's ATK during the hits don't alter it.
void BattleStory_BattleManager::Skill_Multiple_Damage(SkillActionData _skAcData, float _value) {
    const int atk = CasterATK(_skAcData);
    const auto amount = static_cast<int32_t>(std::trunc(static_cast<float>(atk) * _value / 100.f));
    const float factor = _value / 100.f;
    if (_skAcData._slby == SelectBy::PLAYER) {
        if (EnemyAt(Wave, 0) == nullptr) return;
        // Each range attack's first hit moves the bar; the last attack's flag must not hold it.
        _enemyBattleInfo._rangeAtk = false;
        const size_t n = _enemyBattleInfo._enemyBattleData[static_cast<size_t>(Wave)].size();
        for (size_t k = 0; k < n; ++k) {
            const int i = static_cast<int>(k);
            EnemyBattleData& enemy = _enemyBattleInfo._enemyBattleData[static_cast<size_t>(Wave)][k];
            // A fallen enemy takes nothing, but its place shakes and the caster's effect plays.
            if (!enemy.IsDead) {
                enemy.DoHPValue(-amount);
                _enemyBattleInfo.DoHpValueTween(Wave, i, true, -1);
            }
            scheduler_.Start(EnenyHurtShakeDelay(i));
            PlayCasterEffect(_skAcData, 0);
            // IsDead is read again after the hit, so an enemy marked dead by then reflects
            // nothing.
            if (!enemy.IsDead) {
                ConSkill_ReflectDamageForth(SelectBy::PLAYER, Wave, i, _skAcData._sort, factor);
                ConSkill_ReflectDamageFifth(SelectBy::PLAYER, Wave, i, _skAcData._sort, factor);
            }
        }
        return;
    }
    const size_t n = _petBattleInfo._petBattleData.size();
    for (size_t k = 0; k < n; ++k) {
        const int i = static_cast<int>(k);
        PetBattleData& pet = _petBattleInfo._petBattleData[k];
        // As on the enemy side, a fallen pet takes no damage and starts no hurt task, yet the
        // caster's effect still plays for its place.
        if (!pet.IsDead) {
            pet.DoHPValue(-amount);
            pet.DoHpValueTween();
            scheduler_.Start(PlayerHurtAnim(i, true));
        }
        PlayCasterEffect(_skAcData, 0);
        if (!pet.IsDead) {
            ConSkill_ReflectDamageForth(SelectBy::ENEMY, _skAcData._wave, _skAcData._sort, i, factor);
            ConSkill_ReflectDamageFifth(SelectBy::ENEMY, _skAcData._wave, _skAcData._sort, i, factor);
        }
    }
}

void BattleStory_BattleManager::Skill_Single_Damage_ConMaxHPDg(SkillActionData _skAcData, float _value1,
                                                               float _value2) {
    if (!DamageStep(_skAcData, _value1, -1)) return;
    // Must be read after DamageStep, which writes ATPSort; earlier it would still hold the target
    // of a previous skill.
    const int at = _skAcData._slby == SelectBy::PLAYER ? CurrentSort : ATPSort;
    Add_Single_DeBuff(_skAcData, "E0005A", 1, static_cast<int>(std::trunc(_value2)), at);
}

void BattleStory_BattleManager::Skill_Single_Damage_ManaDg(SkillActionData _skAcData, float _value1,
                                                           float _value2) {
    if (DamageStep(_skAcData, _value1, -1)) Skill_Single_ManaDamage(_skAcData, _value2);
}

// Drains the power of the side opposite the caster.
void BattleStory_BattleManager::Skill_Single_ManaDamage(SkillActionData _skAcData, float _value) {
    if (_skAcData._slby == SelectBy::PLAYER) {
        _enemyBattleInfo.DoPowerValue(-_value);
        return;
    }
    _petBattleInfo.DoPowerValue(-_value);
    // The pets' power bar is moved along with the value, at a tenth of the bar per point, and
    // stops at empty: a drain of 3 takes a fill of 0.5 to 0.2, and a fill of 0.2 to 0.
    _petBattleInfo.PetPowerFill.Set(std::max(0.f, _petBattleInfo.PetPowerFill.fill() - _value / 10.f));
}

// Gives HP back to whoever cast the skill, on either side. If the caster is gone, neither the heal
// nor the effect takes place.
void BattleStory_BattleManager::HealCaster(SkillActionData caster, int amount) {
    if (caster._slby == SelectBy::PLAYER) {
        PetBattleData* pet = PetAt(caster._sort);
        if (pet == nullptr) return;
        pet->DoHPValue(amount);
        pet->DoHpValueTween();
    } else {
        EnemyBattleData* enemy = EnemyAt(caster._wave, caster._sort);
        if (enemy == nullptr) return;
        enemy->DoHPValue(amount);
        _enemyBattleInfo.DoHpValueTween(caster._wave, caster._sort, false, -1);
    }
    PlayCasterEffect(caster, 0);
}

// The value is a flat number of HP and doesn't scale with ATK.
void BattleStory_BattleManager::Skill_Single_Restore(SkillActionData _skAcData, float _value) {
    HealCaster(_skAcData, static_cast<int>(std::trunc(_value)));
}

// Heals the ally with the lowest share of HP by a flat amount. With everyone at full HP the choice
// falls on the caster.
void BattleStory_BattleManager::Skill_Single_RestoreHPLw(SkillActionData _skAcData, float _value) {
    const int t = TargetDecision(_skAcData, CompareType::HP, false, true);
    const auto amount = static_cast<int32_t>(std::trunc(_value));
    if (_skAcData._slby == SelectBy::PLAYER) {
        PetBattleData* pet = PetAt(t);
        if (pet == nullptr) return;
        pet->DoHPValue(amount);
        pet->DoHpValueTween();
    } else {
        EnemyBattleData* enemy = EnemyAt(_skAcData._wave, t);
        if (enemy == nullptr) return;
        enemy->DoHPValue(amount);
        _enemyBattleInfo.DoHpValueTween(_skAcData._wave, t, false, CurrentSort);
    }
    PlayCasterEffect(_skAcData, t);
}

void BattleStory_BattleManager::Skill_Multiple_Restore(SkillActionData _skAcData, float _value) {
    const auto amount = static_cast<int32_t>(std::trunc(_value));
    if (_skAcData._slby == SelectBy::PLAYER) {
        for (PetBattleData& pet : _petBattleInfo._petBattleData) {
            pet.DoHPValue(amount);
            pet.DoHpValueTween();
        }
    } else if (EnemyAt(_skAcData._wave, 0) != nullptr) {
        auto& line = _enemyBattleInfo._enemyBattleData[static_cast<size_t>(_skAcData._wave)];
        for (size_t i = 0; i < line.size(); ++i) {
            line[i].DoHPValue(amount);
            // HP changes for the whole line, but the bar is moved only for the enemy at
            // CurrentSort.
            if (static_cast<int>(i) == CurrentSort)
                _enemyBattleInfo.DoHpValueTween(_skAcData._wave, static_cast<int>(i), false, -1);
        }
    }
    PlayCasterEffect(_skAcData, 0);
}

// Enemies and pets are put to sleep differently: an enemy gets Is_Sleep, which EnemyAttackAction
// checks before acting, while a pet has its attack and skill buttons switched off. Both get the
// E0026A debuff, with the value as its last count.
void BattleStory_BattleManager::Skill_Single_Sleep(SkillActionData _skAcData, float _value) {
    int at = CurrentSort;
    if (_skAcData._slby == SelectBy::PLAYER) {
        if (EnemyBattleData* enemy = EnemyAt(Wave, CurrentSort)) enemy->Is_Sleep = true;
    } else {
        at = EnemySkillTarget(_skAcData);
        // Without a pet to aim at, the skill ends before any button or debuff is touched.
        if (at == -1) return;
        PetBattleData* pet = PetAt(at);
        pet->SetIconButton(false);
        pet->SetSkillButton(false);
    }
    Add_Single_DeBuff(_skAcData, "E0026A", 1, static_cast<int>(std::trunc(_value)), at);
}

// The same two ways of sleeping as in the single version, applied to the whole opposing side, so
// no target has to be chosen.
void BattleStory_BattleManager::Skill_Multiple_Sleep(SkillActionData _skAcData, float _value) {
    if (_skAcData._slby == SelectBy::PLAYER) {
        if (EnemyAt(Wave, 0) != nullptr)
            for (EnemyBattleData& enemy : _enemyBattleInfo._enemyBattleData[static_cast<size_t>(Wave)])
                enemy.Is_Sleep = true;
    } else {
        for (PetBattleData& pet : _petBattleInfo._petBattleData) {
            pet.SetIconButton(false);
            pet.SetSkillButton(false);
        }
    }
    Add_Multiple_DeBuff(_skAcData, "E0026A", 1, static_cast<int>(std::trunc(_value)));
}

// Scales speed to rate percent and keeps the time already waited. If the interval grows from 4 to
// 6 with 1 left, 3 have passed and 3 remain. If it shrinks from 4 to 3 with 0.5 left, the result
// is -0.5, which counts as ready. With whole set the new speed loses its fraction: 25 at 70
// percent is 17, not 17.5.
void BattleStory_BattleManager::ChangeSpeed(float& spd, float& atkcd, float rate, bool whole) {
    // Has to be taken before spd is overwritten, or the time already waited would be measured
    // against the new interval.
    const float oldInterval = CalculateASPD(spd);
    spd = whole ? std::trunc(rate * spd / 100.f) : spd * rate / 100.f;
    atkcd = CalculateASPD(spd) - (oldInterval - atkcd);
}

// The value is the part taken away, so 30 leaves 70 percent. It works on the current speed, so
// repeated casts compound: 100 becomes 70, then 49.
void BattleStory_BattleManager::Skill_Single_ConSpeedDown(SkillActionData _skAcData, float _value) {
    int at = CurrentSort;
    if (_skAcData._slby == SelectBy::PLAYER) {
        EnemyBattleData* enemy = EnemyAt(Wave, CurrentSort);
        if (enemy == nullptr) return;
        ChangeSpeed(enemy->SPD, enemy->ATKCD, 100 - _value, true);
        // The flag is raised for the side whose cooldown was changed, not for the caster's side.
        _isEnemyCDChange = true;
    } else {
        at = EnemySkillTarget(_skAcData);
        if (at == -1) return;
        PetBattleData* pet = PetAt(at);
        ChangeSpeed(pet->SPD, pet->ATKCD, 100 - _value, true);
        _isPlayerCDChange = true;
    }
    // The debuff id hangs on the exact value: 30 gives E0028A, anything else E0030A.
    Add_Single_DeBuff(_skAcData, _value == 30 ? "E0028A" : "E0030A", 1, 1, at);
}

void BattleStory_BattleManager::Skill_Multiple_ConSpeedDown(SkillActionData _skAcData, float _value) {
    if (_skAcData._slby == SelectBy::PLAYER) {
        if (EnemyAt(Wave, 0) != nullptr)
            for (EnemyBattleData& enemy : _enemyBattleInfo._enemyBattleData[static_cast<size_t>(Wave)])
                ChangeSpeed(enemy.SPD, enemy.ATKCD, 100 - _value, false);
        _isEnemyCDChange = true;
    } else {
        for (PetBattleData& pet : _petBattleInfo._petBattleData)
            ChangeSpeed(pet.SPD, pet.ATKCD, 100 - _value, false);
        _isPlayerCDChange = true;
    }
    Add_Multiple_DeBuff(_skAcData, _value == 30 ? "E0028A" : "E0030A", 1, 1);
}

// Passes slot 0 with false, as the caster's own buffs here do; skills that have chosen an ally
// pass its slot with true.
void BattleStory_BattleManager::Skill_Single_Defense(SkillActionData _skAcData) {
    Add_Single_Buff(_skAcData, "E0032A", 1, 1, 0, false);
}

// Uses the same choice as the healing skill: the lowest share of HP, or the caster if everyone is
// at full.
void BattleStory_BattleManager::Skill_Single_DefenseHPLw(SkillActionData _skAcData) {
    const int t = TargetDecision(_skAcData, CompareType::HP, false, true);
    Add_Single_Buff(_skAcData, "E0032A", 1, 1, t, true);
}

void BattleStory_BattleManager::Skill_Multiple_Defense(SkillActionData _skAcData) {
    Add_Multiple_Buff(_skAcData, "E0032A", 1, 1);
}

// Hits with 100 percent of ATK, then heals the caster by _value percent of ATK. The heal follows
// ATK and not the HP really lost by the target: ATK 45 with 50 gives 22. Without a target there is
// no heal.
void BattleStory_BattleManager::Skill_Single_BloodSuck(SkillActionData _skAcData, float _value) {
    if (!DamageStep(_skAcData, 100, -1)) return;
    HealCaster(_skAcData,
               static_cast<int>(std::trunc(static_cast<float>(CasterATK(_skAcData)) * _value / 100.f)));
}

// Speeds up the slowest living ally to 125 percent, cutting the fraction: 50 becomes 62. Comparing
// by speed has no shortcut to the caster, so the choice is always made among the candidates, with
// ties going to the later slot.
void BattleStory_BattleManager::Skill_Single_ConSpeedUpLw(SkillActionData _skAcData) {
    const int t = TargetDecision(_skAcData, CompareType::SPD, false, true);
    if (_skAcData._slby == SelectBy::PLAYER) {
        PetBattleData* pet = PetAt(t);
        if (pet == nullptr) return;
        ChangeSpeed(pet->SPD, pet->ATKCD, 125, true);
        _isPlayerCDChange = true;
    } else {
        EnemyBattleData* enemy = EnemyAt(_skAcData._wave, t);
        if (enemy == nullptr) return;
        ChangeSpeed(enemy->SPD, enemy->ATKCD, 125, true);
        _isEnemyCDChange = true;
    }
    Add_Single_Buff(_skAcData, "E0036A", 1, 3, t, true);
}

// A normal skill hit followed by a chance to kill, with _value2 as the percentage. If the hit
// finds no target, no number is drawn.
void BattleStory_BattleManager::Skill_Single_InstantDead(SkillActionData _skAcData, float _value1,
                                                         float _value2) {
    if (!DamageStep(_skAcData, _value1, -1)) return;
    const int r = random_.NextInt(0, 100);
    ++killDraws_;
    // With a chance of 1 only a draw of 0 kills. The value is truncated first, so 1.9 is no better
    // than 1, and anything below 1 never kills.
    const bool kill = static_cast<float>(r) < std::trunc(_value2);
    if (_skAcData._slby == SelectBy::PLAYER) {
        EnemyBattleData* enemy = EnemyAt(Wave, CurrentSort);
        if (enemy == nullptr) return;
        // A kill takes off the full MaxHP, which covers whatever the first hit left. A failed draw
        // passes 0, so the bar and the shake run a second time without further loss.
        enemy->DoHPValue(kill ? -enemy->MaxHP : 0);
        _enemyBattleInfo.DoHpValueTween(Wave, CurrentSort, false, -1);
        scheduler_.Start(EnenyHurtShakeDelay(0));
        return;
    }
    PetBattleData* pet = PetAt(ATPSort);
    if (pet == nullptr) return;
    pet->DoHPValue(kill ? -pet->MaxHP : 0);
    pet->DoHpValueTween();
    // DamageStep has already started one hurt task for this pet. If both find HP at 0, the IsDead
    // check in PlayerHurtAnim lets just one of them play the death.
    scheduler_.Start(PlayerHurtAnim(ATPSort, true));
}

// A pet marks the enemy at CurrentSort, while an enemy caster first has to pick a pet. No damage
// is done here; the skill just leaves the E0038A debuff.
void BattleStory_BattleManager::Skill_Single_MarkAddDamage(SkillActionData _skAcData) {
    int at = CurrentSort;
    if (_skAcData._slby == SelectBy::ENEMY) {
        at = EnemySkillTarget(_skAcData);
        if (at == -1) return;
    }
    Add_Single_DeBuff(_skAcData, "E0038A", 1, 1, at);
}

// Needs no target choice, as the debuff goes to the whole side.
void BattleStory_BattleManager::Skill_Multiple_MarkAddDamage(SkillActionData _skAcData) {
    Add_Multiple_DeBuff(_skAcData, "E0038A", 1, 1);
}

void BattleStory_BattleManager::Skill_Multiple_ClearAllDebuff(SkillActionData _skAcData) {
    // The effect is played before the debuffs are removed, and it plays even if there is nothing
    // to remove.
    PlayCasterEffect(_skAcData, 0);
    Remove_Multiple_AllDeBuff(_skAcData);
}

// Adds the buff to the caster, with the truncated value as its last count. The reflecting itself
// happens in the ConSkill_ReflectDamage calls made after each hit.
void BattleStory_BattleManager::Skill_Single_ConReflectDamage(SkillActionData _skAcData, float _value1) {
    Add_Single_Buff(_skAcData, "E0041A", 1, static_cast<int>(std::trunc(_value1)), 0, false);
}

// Differs from the single version in using its own buff id, E0042A, so the two can be told apart.
void BattleStory_BattleManager::Skill_Multiple_ConReflectDamage(SkillActionData _skAcData, float _value1) {
    Add_Multiple_Buff(_skAcData, "E0042A", 1, static_cast<int>(std::trunc(_value1)));
}

}  // namespace Quorvale::Battle
