#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "combat/Buff.h"
#include "combat/EnemyATKType.h"

namespace Quorvale::Battle {

class BattleEventSink;

// One enemy of one wave. Sounds are asset names; effects are handles of placed effects (-1 none).
class EnemyBattleData {
public:
    int32_t ID = 0;
    int32_t MaxHP = 0;
    int32_t HP = 0;
    int32_t Damage = 0;
    int32_t ATK = 0;
    float SPD = 0;
    std::string IDSkill;
    std::string IDConstSkill;
    int32_t SkillTargetType = 0;
    int32_t SkillCost = 0;
    std::string Skill_Sound;
    std::string IDNormal;
    std::string NormalATK_Sound;
    std::array<int32_t, 4> NormalATK_Effect{-1, -1, -1, -1};
    float ATKCD = 0;
    EnemyATKType AtkType = EnemyATKType::None;
    std::vector<Buff> Status;
    std::vector<int32_t> SkillEffectPS;
    std::vector<int32_t> SkillEffectConstPS;
    std::string Floor;
    std::string Pet_Sound;
    bool Boss = false;
    bool IsDead = false;
    bool IsCD_Normal = false;
    bool Is_Sleep = false;

    // Where stopped effects are reported; not owned, may be none.
    BattleEventSink* sink = nullptr;

    // Applies an HP change (negative: damage) through the statuses. A change of 0 only sets
    // Damage to 0: it leaves "E0005A" alone.
    void DoHPValue(int32_t value);
    void RemoveDeOrBuff(const std::string& id);
    // Uses one round of sleep (a hit, or a turn passed asleep); the last one wakes it.
    void UseSleepRound();
};

}  // namespace Quorvale::Battle
