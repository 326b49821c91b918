#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "combat/AnimatorClips.h"
#include "combat/BattleCommand.h"
#include "combat/BattleEventSink.h"
#include "combat/BattleSettingData.h"
#include "combat/BattleView.h"
#include "combat/EffectData.h"
#include "combat/EnemyATKType.h"
#include "combat/EnemyBattleInfo.h"
#include "combat/Episode_JsonBundle.h"
#include "combat/PetBattleInfo.h"
#include "combat/SkillEffectData.h"
#include "combat/SkillEffectPlacement.h"
#include "data/prefs/QZVJsonManager.h"
#include "engine/platform/Random.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskScheduler.h"

namespace Quorvale {
class DataBaseManager;
class DataBaseNewPets;
}  // namespace Quorvale

namespace Quorvale::Battle {

// The battle's state and rules, stepped by Advance(dt) without any scene. Commands apply at the
// start of a step; what the player should see goes to the sink. Its tasks run on a scheduler of
// its own, resumed in the order they were started, so a seeded run replays exactly.
//
// A scene hands in its effect templates' names (Inputs::effectTemplates), puts an instance of
// every copy in Effects() under its anchor once the battle is built, steps Advance once a frame
// and plays what the sink receives: EffectPlay and EffectStop name a copy by handle, and a
// "SkillParticles" Speed event applies to the copies View().skillParticleEffects() lists.
//
// Definitions live in one source per concern: set-up in BattleStory_BattleManager.cpp, then the
// _Clock (commands, the tick, pause, the end), _Waves, _Actions (the player's), _Enemy, _Skills
// and _Statuses sources.
class BattleStory_BattleManager {
public:
    using EnemyATKType = Battle::EnemyATKType;
    using EffectData = Battle::EffectData;
    using BattleSettingData = Battle::BattleSettingData;

    enum class SelectBy : int32_t { ENEMY = 0, PLAYER = 1 };
    // The acting or casting combatant: a pet's slot with wave -1, or an enemy's index and wave.
    struct SkillActionData {
        SelectBy _slby = SelectBy::PLAYER;
        int32_t _sort = 0;
        int32_t _wave = -1;
    };

    static constexpr float kSpeedUpRate = 1.6f;
    static constexpr size_t kPetCards = 4;
    static constexpr float kPerSecEnergy = 5;
    // A step longer than this (a stall, a debugger) is cut to it, so no wait jumps ahead.
    static constexpr float kMaxStepSeconds = 0.25f;
    static constexpr size_t kMaxQueuedCommands = 64;
    // The waits of the wave, action and hurt rules, in battle-seconds unless said otherwise.
    static constexpr float kFollowThrough = 1.2f;
    static constexpr float kWindUp = 0.23f;
    static constexpr float kEnemyWindUp = 0.2f;
    static constexpr float kAutoPace = 0.5f;
    static constexpr float kLossDelay = 2;
    static constexpr float kCoverFadeRealSeconds = 0.5f;
    static constexpr float kEnemyPoolAfterChange = 2;
    static constexpr const char* kSettingsFolder = "Scripts/00.Core/JsonData";
    static constexpr const char* kSettingsFile = "BattleSetting";

    struct Inputs {
        Episode_JsonBundle episode;
        std::vector<SkillEffectData> skillTable;
        DataBaseManager* tables = nullptr;
        AnimatorClips clips;
        uint64_t seed = engine::Random::kDefaultSeed;
        BattleEventSink* sink = nullptr;
        // Picture names the scene holds, matched by name.
        std::vector<std::string> floorSprites;
        std::vector<std::string> battleBgSprites;
        // Language texts by key; none keeps the English texts.
        std::function<std::string(const std::string&)> text;
        // The effect templates the loaded bundles hold, by name ("FX_" + effect id).
        std::vector<std::string> effectTemplates;
    };

    // The battle, or the reason the episode is refused.
    struct Built {
        std::unique_ptr<BattleStory_BattleManager> battle;
        std::string refusal;
    };
    static Built Create(Inputs inputs);

    ~BattleStory_BattleManager();
    BattleStory_BattleManager(const BattleStory_BattleManager&) = delete;
    BattleStory_BattleManager& operator=(const BattleStory_BattleManager&) = delete;

    // False (logged) when the queue is full.
    bool Post(BattleCommand command);
    // One frame of dt real seconds: the queued commands, then every task whose wait is over.
    void Advance(float dt);

    void StartBattle();
    void PauseBattle();
    void PopupPauseBattleFrame();
    void AutoBattle();
    void SpeedUpBattle();

    static float CalculateASPD(float _speed);
    static std::string IfExistConstSkillEffect(std::string_view _skillID);
    static EnemyATKType GetEnemyATKType(int _value) { return static_cast<EnemyATKType>(_value); }
    // The side-wide status skills, whose effects go to every unit instead of a common anchor.
    static bool IsMultiTargetStatus(SkillType type);

    // Registers placed copies with a combatant: _skillID is the effect id, the other the skill's
    // own; the lasting ones go to SkillEffectConstPS, the others to SkillEffectPS.
    void AddListSkillEffect_Enemy(int _skillTargetType, const std::string& _skillID,
                                  const std::string& _mSkillId, int _Wave, int _Sort, bool _isConstSkill);
    void AddListSkillEffect_Player(int _skillTargetType, const std::string& _skillID,
                                   const std::string& mSkillId, int _Sort, bool _isConstSkill);
    // Every copy of an effect the set-up placed; the scene instantiates them (see the header of
    // SkillEffectPlacement) and the events name them by handle.
    const SkillEffectPlacement& Effects() const { return effects_; }
    // Length of that clip of the animator, in battle-seconds.
    float GetAnimatorPlayTime(std::string_view animatorName, std::string_view animator,
                              bool ignoreSpdRate) const;
    // Calls back once that many battle-seconds have passed; a pause does not hold it.
    engine::Task AnimatorPlayTimeCount(float time, std::function<void()> callback);
    // A battle wait of t battle-seconds, and a wait for one clip of an animator.
    engine::Task BattleWait(float t);
    engine::Task ClipWait(std::string animatorName, std::string animator);

    engine::TaskHandle StartTask(engine::Task task) { return scheduler_.Start(std::move(task)); }
    void StopTask(engine::TaskHandle handle) { scheduler_.Stop(handle); }
    bool IsTaskRunning(engine::TaskHandle handle) const { return scheduler_.IsRunning(handle); }
    engine::Random& random() { return random_; }

    BattleView View() const { return BattleView(*this); }

    // The end state as the server takes it back.
    Episode_JsonBundle EndStateBody() const;
    // Declares the end once: stops the battle's loops and sends the Result event with the end
    // state. A later call only logs.
    void BattleResult(bool _isSuccess);
    bool HasResult() const { return resultDeclared_; }

    // ---- waves
    engine::Task EnemyWaveAction();
    engine::Task SetWave(int _wave, int _sort);
    void DoCircleImgChg();
    void ResetCircleImgChg();

    // ---- actions and the queue
    void DoPlayerAttackAction(int _Sort);
    void DoPlayerSkillAction(std::string _IDSkill, SkillActionData _skAcData);

    // ---- the enemy
    engine::Task EnemyAttackAction();
    // The pet slot to strike, or -1 once every pet has fallen (the loss is then declared).
    int GetActionToPlayerSort(EnemyATKType _ATKType);
    engine::Task PlayerHurtAnim(int _sort, bool _isSkill);
    engine::Task EnenyHurtShakeDelay(int _sort);

    // ---- skills
    enum class CompareType : int32_t { HP = 0, ATK = 1, SPD = 2 };
    enum class ATKType : int32_t { Normal = 0, Skill = 1, Cure = 2 };
    // How many numbers each kind reads; a table row with fewer is refused.
    static size_t ValuesRead(SkillType type);

    engine::Task DoSkillAction(std::string _IDSkill, SkillActionData _skAcData);
    void OnSkillNew(SkillActionData _skAcData, const std::string& _IDSkill, int _sort);
    void OnSkill(SkillActionData _skAcData, const std::string& _IDSkill, int _sort);
    static float CalculateDamage(ATKType _type, float _atkValue, float _skillDamage, float _skillDamageAdd);
    int TargetDecision(SkillActionData _skAcData, CompareType _cType, bool _isEqual, bool _state);
    static bool CompareValue(float _v1, float _v2, bool _isEqual, bool _state);

    void Skill_Single_Damage(SkillActionData _skAcData, float _value, int _SameSort);
    void Skill_Multiple_Damage(SkillActionData _skAcData, float _value);
    void Skill_Single_Damage_ConMaxHPDg(SkillActionData _skAcData, float _value1, float _value2);
    void Skill_Single_Damage_ManaDg(SkillActionData _skAcData, float _value1, float _value2);
    void Skill_Single_Restore(SkillActionData _skAcData, float _value);
    void Skill_Single_RestoreHPLw(SkillActionData _skAcData, float _value);
    void Skill_Multiple_Restore(SkillActionData _skAcData, float _value);
    void Skill_Single_Sleep(SkillActionData _skAcData, float _value);
    void Skill_Multiple_Sleep(SkillActionData _skAcData, float _value);
    void Skill_Single_ConSpeedDown(SkillActionData _skAcData, float _value);
    void Skill_Multiple_ConSpeedDown(SkillActionData _skAcData, float _value);
    void Skill_Single_Defense(SkillActionData _skAcData);
    void Skill_Single_DefenseHPLw(SkillActionData _skAcData);
    void Skill_Multiple_Defense(SkillActionData _skAcData);
    void Skill_Single_BloodSuck(SkillActionData _skAcData, float _value);
    void Skill_Single_ConSpeedUpLw(SkillActionData _skAcData);
    void Skill_Single_InstantDead(SkillActionData _skAcData, float _value1, float _value2);
    void Skill_Single_MarkAddDamage(SkillActionData _skAcData);
    void Skill_Multiple_MarkAddDamage(SkillActionData _skAcData);
    void Skill_Multiple_ClearAllDebuff(SkillActionData _skAcData);
    void Skill_Single_ConReflectDamage(SkillActionData _skAcData, float _value1);
    void Skill_Multiple_ConReflectDamage(SkillActionData _skAcData, float _value1);
    void Skill_Single_ManaDamage(SkillActionData _skAcData, float _value);
    // Draws of the kill chance so far, all from the battle's seeded source.
    int64_t KillChanceDraws() const { return killDraws_; }

    // ---- statuses
    void Add_Single_DeBuff(SkillActionData _skAcData, const std::string& _ID, int _Level, int _Round,
                           int _ATPSort);
    void Add_Multiple_DeBuff(SkillActionData _skAcData, const std::string& _ID, int _Level, int _Round);
    void Add_Single_Buff(SkillActionData _skAcData, const std::string& _ID, int _Level, int _Round,
                         int _ATPSort, bool _isConditional);
    void Add_Multiple_Buff(SkillActionData _skAcData, const std::string& _ID, int _Level, int _Round);
    void Remove_Single_DeOrBuff(SelectBy _slcby, const std::string& _ID, int Enemy_Wave, int Enemy_Sort,
                                int Player_Sort, bool _isDebuff);
    void Remove_Multiple_AllDeBuff(SkillActionData _skAcData);
    void RemoveDeadEnemyDBuff(int _wave, int _sort);
    void RemoveDeadEnemyDBuff(int _wave);
    void RemoveDeadPetDBuff(int PetSort);
    void CheckBuffState(SkillActionData _skAcData);
    void ConSkill_MaxHPDamage(SkillActionData _skAcData);
    void ConSkill_SpeedDownThird(SkillActionData _skAcData);
    void ConSkill_SpeedDownFifth(SkillActionData _skAcData);
    void ConSkill_SpeedUpSecFifth(SkillActionData _skAcData);
    void ConSkill_ReflectDamageForth(SelectBy _slcby, int Enemy_Wave, int Enemy_Sort, int Player_Sort,
                                     float _value);
    void ConSkill_ReflectDamageFifth(SelectBy _slcby, int Enemy_Wave, int Enemy_Sort, int Player_Sort,
                                     float _value);
    void ConSkill_Sleep(SkillActionData) {}
    void ConSkill_DefenseAttackOnce(SkillActionData) {}
    void ConSkill_DoubleDamage(SkillActionData) {}

    // The current enemy, or none once the line-up has run out.
    const EnemyBattleData* CurrentEnemy() const;

    // What the action rules call when a tap gets through the card-button rules.
    std::function<void(int)> playerAttackAction;
    std::function<void(const std::string&, int)> playerSkillAction;
    std::function<void()> _BattleStoryEvent, _BattleFailedEvent, _PauseBattleEvent;

    // State the rules read and write; the scene reads it through a const reference.
    Episode_JsonBundle episode_JsonBundle;
    EnemyBattleInfo _enemyBattleInfo;
    PetBattleInfo _petBattleInfo;
    std::unordered_map<std::string, EffectData> EffectDataList;
    std::vector<std::string> DebuffList{"E0005A", "E0026A", "E0028A", "E0030A", "E0038A"};
    std::vector<std::string> BuffList{"E0032A", "E0036A", "E0041A", "E0042A"};
    std::vector<int> PlayerAttackSortList;
    BattleSettingData BsData;
    std::string strbtnConfirm = "Confirm";
    std::string strbtnCacnel = "Cancel";
    std::string _battleBackground;
    int ATPSort = -1;
    float _Tsv1 = 0;
    float _Tsv2 = 0;
    int Wave = 0;
    int CurrentSort = 0;
    int UseSkillTimesCount = 0;
    float SpeedRate = 1;
    float _atkcdEnemy = 0;
    float animatorSpeed = 1;
    float skillParticleSpeed = 1;
    bool IsPlaying = false;
    bool IsPause = false;
    bool IsAuto = false;
    bool IsBattleSpeedUp = false;
    bool _isBattleInitialDone = false;
    bool _isCircling = false;
    bool _isPlayerCDChange = false;
    bool _isEnemyCDChange = false;
    bool HasWave = false;
    engine::TaskHandle SetWaveIEnum;
    std::shared_ptr<DataBaseNewPets> _newInfoList;

    int64_t frame() const { return frame_; }
    double realSeconds() const { return static_cast<double>(realNs_) * 1e-9; }

private:
    void RunSkill(SkillType type, const SkillActionData& c, float x, float y, int _sort);
    explicit BattleStory_BattleManager(Inputs inputs);

    void SetSkillEffectData(const std::vector<SkillEffectData>& rows);
    void InitailBattle();
    void FillEnemy(EnemyBattleData& enemy, const Pawn_JsonBundle& pawn);
    void FillPet(PetBattleData& card, const Pawn_JsonBundle& pawn);
    std::string DefaultBackground() const;
    // Places and registers a combatant's effects: its skill's, its lasting status's, its normal
    // attack's.
    void SetUpEnemyEffects(int wave, int sort);
    void SetUpPetEffects(int slot);
    void Apply(const BattleCommand& command);
    void Emit(BattleEvent event);
    void LayFloors(int wave);

    engine::Task StartBattleIE();
    engine::Task CDandPowerCount();
    engine::Task AutoBattleIE();
    void Tick(float dt);

    bool InQueue(int actor) const;
    bool FirstInQueue(int actor) const;
    void LeaveQueue(int actor);
    void ReleasePets();
    void SetAllPetButtons(bool pressable);
    bool AllPetsDown() const;
    void RestartSetWave();
    engine::Task WaveSetUp();
    engine::Task EnemyChange();
    engine::Task WaveClear(bool* ended);
    engine::Task BossIntro();
    engine::Task FadeCover(float to);
    engine::Task PlayerAttackIE(int s);
    engine::Task PlayerSkillIE(std::string _IDSkill, SkillActionData _skAcData);
    engine::Task ReleaseRestoredPet(int s);
    // The unit a status operation names, or none when the place is outside the line-up.
    PetBattleData* PetAt(int slot);
    EnemyBattleData* EnemyAt(int wave, int sort);
    std::vector<Buff>* StatusOf(SkillActionData unit);
    // The add-or-refresh rule on one unit: k picks the caster's lasting effect.
    void AddOrRefresh(std::vector<Buff>& status, SkillActionData caster, const std::string& id, int level,
                      int round, int k);
    // The caster's effect (or lasting effect) for the target at index; none, logged, where its
    // list has no such position.
    int32_t CasterEffect(SkillActionData caster, int index, bool lasting);
    // The effect alone (hits, heals, clears), or the effect and then the lasting one (statuses).
    void PlayCasterEffect(SkillActionData caster, int index);
    void PlayCasterEffects(SkillActionData caster, int index);
    void ClearStatus(std::vector<Buff>& status);
    void StopEffect(const Buff& record);
    void ConSkill_Reflect(const char* id, float share, SelectBy _slcby, int Enemy_Wave, int Enemy_Sort,
                          int Player_Sort, float _value);
    void ConSkill_SpeedRestore(SkillActionData _skAcData, const char* id, float divisor, bool flagsCD);
    void PlayAnim(BattleEvent::Side side, int slot, const char* animator, const char* state);
    // The damage step; false when an enemy caster finds no pet left to strike.
    bool DamageStep(SkillActionData caster, float v, int slot);
    // The enemy's pick, stored in ATPSort; -1 (the loss declared) when every pet has fallen.
    int EnemySkillTarget(SkillActionData caster);
    int CasterATK(SkillActionData caster);
    void HealCaster(SkillActionData caster, int amount);
    // Changes the speed by rate %, carrying the time already waited over to the new interval.
    static void ChangeSpeed(float& spd, float& atkcd, float rate, bool whole);

    DataBaseManager* tables_ = nullptr;
    BattleEventSink* sink_ = nullptr;
    AnimatorClips clips_;
    std::vector<std::string> floorSprites_;
    std::vector<std::string> battleBgSprites_;
    std::function<std::string(const std::string&)> text_;
    QZV_Script::QZVJsonManager<BattleSettingData> _qzvJs;
    engine::Random random_;
    SkillEffectPlacement effects_;
    // Skill ids of the table's side-wide status rows, short rows included: they place as such.
    std::vector<std::string> multiTargetRows_;
    std::vector<BattleCommand> commands_;
    std::vector<float> _atkcdPet;
    // Battle-seconds each pet has slept since its last missed turn.
    std::vector<float> sleptPet_;
    float PerSecEnergy = kPerSecEnergy;
    float dt_ = 0;
    int64_t frame_ = 0;
    int64_t killDraws_ = 0;
    int64_t realNs_ = 0;
    engine::TaskHandle autoTask_;
    engine::TaskHandle coverTask_;
    bool started_ = false;
    bool resultDeclared_ = false;
    // Last, so that it goes first: the tasks' frames refer to the fields above.
    engine::TaskScheduler scheduler_;
};

}  // namespace Quorvale::Battle
