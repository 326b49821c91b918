#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "combat/BattleEvent.h"
#include "combat/Buff.h"
#include "combat/Gauge.h"

namespace Quorvale::Battle {

class BattleEventSink;

// One team slot's card. ID -1 is an empty card: it starts fallen at HP 0, so no rule enables,
// counts or targets it. Sounds and pictures are asset names; effects are handles (-1 none).
class PetBattleData {
public:
    static constexpr const char* kSkillFrameGlow = "Anim_SkillFrame";
    static constexpr const char* kSkillFrameIdle = "Anim_SkillFrame_Idle";

    int32_t slot = 0;
    std::string PetUUID;
    std::string PetIcon;
    std::string RareImage;
    Gauge HPBar;
    std::string HPText;
    std::string SkillImage;
    std::string CostText;
    float IconPetGroupAlpha = 0;
    float SkillBtnCGAlpha = 0;
    Gauge IconCoolDownImg;
    std::vector<int32_t> SkillEffectPS;
    std::vector<int32_t> SkillEffectConstPS;
    // The skill-frame animator's state on layer 0.
    std::string skillFrameState = kSkillFrameIdle;
    bool PetIconBtn = false;
    bool SkillBtn = false;

    int32_t ID = -1;
    int32_t Level = 0;
    int32_t MaxHP = 0;
    int32_t HP = 0;
    int32_t ATK = 0;
    float SPD = 0;
    std::string IDSkill;
    std::string IDConstSkill;
    int32_t SkillTargetType = 0;
    int32_t SkillCost = 0;
    std::string Skill_Sound;
    std::string IDNormal;
    std::string NormalATK_Sound;
    int32_t NormalATK_Effect = -1;
    float ATKCD = 0;
    std::vector<Buff> Status;
    std::string Pet_Sound;
    bool IsDead = true;
    bool IsCD_Normal = false;

    // Not owned: where events go, and the pets' shared pool that a release reads.
    BattleEventSink* sink = nullptr;
    const float* sharedPower = nullptr;

    bool IsEmpty() const { return ID == -1; }
    bool IsAsleep() const;

    // Applies an HP change (negative: damage) through the statuses. A change of 0 only redraws
    // the HP text: it leaves "E0005A" alone.
    void DoHPValue(int32_t value);
    void DoHpValueTween();
    void RemoveDeOrBuff(const std::string& id);
    // Uses one round of sleep (a hit, or a turn passed asleep); the last one wakes and releases it.
    void UseSleepRound();

    void SetIconButton(bool pressable);
    void SetSkillButton(bool pressable);
    // Makes the icon pressable, and the skill when the pool covers it, for a card that is neither
    // fallen, cooling nor asleep.
    void Release(float pool);
    void FireSkillFrame(const char* trigger);

private:
    void Emit(BattleEvent event) const;
};

}  // namespace Quorvale::Battle
