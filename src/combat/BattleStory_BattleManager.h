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
#include "data/prefs/QZVJsonManager.h"
#include "engine/platform/Random.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskScheduler.h"

namespace Quorvale {
class DataBaseManager;
}

namespace Quorvale::Battle {

// The battle's state and rules, stepped by Advance(dt) without any scene. Commands apply at the
// start of a step; what the player should see goes to the sink. Its tasks run on a scheduler of
// its own, resumed in the order they were started, so a seeded run replays exactly.
class BattleStory_BattleManager {
public:
    using EnemyATKType = Battle::EnemyATKType;
    using EffectData = Battle::EffectData;
    using BattleSettingData = Battle::BattleSettingData;

    static constexpr float kSpeedUpRate = 1.6f;
    static constexpr size_t kPetCards = 4;
    static constexpr float kPerSecEnergy = 5;
    // A step longer than this (a stall, a debugger) is cut to it, so no wait jumps ahead.
    static constexpr float kMaxStepSeconds = 0.25f;
    static constexpr size_t kMaxQueuedCommands = 64;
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

    int64_t frame() const { return frame_; }
    double realSeconds() const { return static_cast<double>(realNs_) * 1e-9; }

private:
    explicit BattleStory_BattleManager(Inputs inputs);

    void SetSkillEffectData(const std::vector<SkillEffectData>& rows);
    void InitailBattle();
    void FillEnemy(EnemyBattleData& enemy, const Pawn_JsonBundle& pawn);
    void FillPet(PetBattleData& card, const Pawn_JsonBundle& pawn);
    std::string DefaultBackground() const;
    void Apply(const BattleCommand& command);
    void Emit(BattleEvent event);
    void LayFloors(int wave);

    engine::Task StartBattleIE();
    engine::Task CDandPowerCount();
    engine::Task AutoBattleIE();
    void Tick(float dt);

    DataBaseManager* tables_ = nullptr;
    BattleEventSink* sink_ = nullptr;
    AnimatorClips clips_;
    std::vector<std::string> floorSprites_;
    std::vector<std::string> battleBgSprites_;
    std::function<std::string(const std::string&)> text_;
    QZV_Script::QZVJsonManager<BattleSettingData> _qzvJs;
    engine::Random random_;
    std::vector<BattleCommand> commands_;
    std::vector<float> _atkcdPet;
    float PerSecEnergy = kPerSecEnergy;
    float dt_ = 0;
    int64_t frame_ = 0;
    int64_t realNs_ = 0;
    engine::TaskHandle autoTask_;
    bool started_ = false;
    // Last, so that it goes first: the tasks' frames refer to the fields above.
    engine::TaskScheduler scheduler_;
};

}  // namespace Quorvale::Battle
