#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "combat/Result.h"
#include "data/tables/DataBasePets.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "shell/states/IBattleManager.h"

namespace engine {
class Animator;
class Camera;
class Canvas;
class Label;
class Object;
class Random;
class ScenarioEngine;
}  // namespace engine

namespace Quorvale {

class CharacterContainer;
class PetsEntity;

// The semi-automatic turn battle: the team and a stage's enemy waves face each other, every fighter
// acts once a round in speed-gauge order with a rolled skill and target, the player may only tap an
// enemy to aim the team at it, and story runs before and after through the story driver. The stage
// start and result go to the server over the TCP client.
class SemiBattleManager : public IBattleManager {
public:
    enum class States : int {
        waitOrder = 0,
        finishOrder = 1,
        getRespone = 2,
        waitAction = 3,
        finishAction = 4
    };
    enum class CanvasMode { ScreenSpaceCamera, ScreenSpaceOverlay };

    struct Sorture {
        bool hasActive = false;
        float speed_Counter = 0;
    };

    using Places = std::vector<engine::Ref<PetsEntity>>;

    static constexpr const char* kInitFailed = "戰鬥初始化失敗";
    static constexpr const char* kEnemyFailed = "關卡設置錯誤: ";
    static constexpr const char* kAfterStoryLog = "進入戰鬥後劇情";
    static constexpr const char* kRoundSuffix = " 回合";
    static constexpr const char* kPlayerContainerName = "PlayerContainer";
    static constexpr const char* kEnemyContainerName = "EnemyContainer";
    static constexpr const char* kBannerTrigger = "Action";
    // A place's gauge must reach this before the round's order is picked.
    static constexpr float kRoundGauge = 1000;
    static constexpr int kMinSpeed = 10;
    static constexpr int kMaxSpeedExclusive = 60;
    static constexpr float kTurnPower = 5;
    static constexpr float kTapRayLength = 100;
    static constexpr float kBannerSeconds = 0.4f;
    static constexpr float kResultDelaySeconds = 3;
    // Rolls of the action before the turn passes without an attack.
    static constexpr int kMaxActionRolls = 64;

    Places ListA;
    Places ListB;
    engine::Ref<CharacterContainer> PlayerContainer;
    engine::Ref<CharacterContainer> EnemyContainer;
    Places OrderSort;
    std::vector<Sorture> SpeedSort;
    int currIndex = 0;
    States _status = States::waitOrder;
    std::shared_ptr<Result> command;
    float idleTime = 5;
    float BattleScale = 2;
    engine::Ref<engine::Object> uiHandler;
    float waitTimeBeforStart = 2;
    engine::Ref<engine::Object> TargetCanvas;
    engine::ObjectTemplate WinPrefab;
    engine::ObjectTemplate LosePrefab;
    engine::Ref<PetsEntity> currentTarget;
    int currentWaves = -1;
    engine::Ref<engine::Animator> Canvas_Animator;
    int current_Round = 0;
    engine::Ref<engine::Label> textWave;
    engine::Ref<engine::Label> txt_Round;
    engine::Ref<engine::Label> txt_timeScale;
    engine::Ref<engine::ScenarioEngine> scenarioPlayer;
    engine::Ref<engine::Camera> CharacterCamera;
    engine::Ref<engine::Canvas> canvasDynamic;
    CanvasMode canvasMode = CanvasMode::ScreenSpaceCamera;
    float firstSpeed = 0;
    bool hasResult = false;
    // Fighter models by their asset names (set up with the scene).
    std::function<engine::ObjectTemplate(const std::string&)> modelLibrary;
    // Speeds, rolls and target places; none: the engine's shared source.
    engine::Random* random = nullptr;
    // The result panel of the last battle end (none before).
    engine::Ref<engine::Object> resultPanel;

    void StateBegin() override;
    void StateEnd() override;
    void StateUpdate() override;

    void SetBattleWithNormalMode();
    bool Initialize();
    int Sort();
    void SetRoundCount(int index);
    void SetBattleSpeed();
    void SetBattleScale(int value);
    void StartAgain(int chapter, int section);
    void SetNextLevel();
    std::vector<bool> GetAchivement(const std::vector<std::string>& codes) const;
    static void Message(const std::string& text);
    void BackToAdventure() {}
    void OpenPause() {}
    void OpenSetting() {}
    void SpawnCharacter() {}
    void SpawnEnvironment() {}

    // The flags of a stage type text; a text that is no number counts as a number of no order.
    static Story StoryFlags(const std::string& type);
    // True when every place is empty or holds a dead fighter.
    static bool SideDown(const Places& side);

    engine::Task GoNextWaves();
    engine::Task StartBattleProcess();
    engine::Task NewTurn();
    engine::Task GetOrder();
    engine::Task GetRespone();
    engine::Task Action();
    engine::Task WaitAction();
    engine::Task EndofTurn();
    engine::Task SpawnFinishUI(engine::ObjectTemplate prefab, bool isWin);
    engine::Task WaitBeforeStory();
    engine::Task StartAgainProcess(int chapter, int section);
    engine::Task CoSetNextLevel();

protected:
    void OnCreate() override;

private:
    static std::shared_ptr<DataBasePets> TeamPet(int32_t entry);
    bool ScenarioIdle() const;
    PetsEntity* Spawn(const std::string& model, std::shared_ptr<DataBasePets> record, bool player);
    PetsEntity* SpawnEnemy(int id);
    bool OnPlayerSide(const PetsEntity* fighter) const;
    void SetAim(PetsEntity* fighter, bool on);
};

}  // namespace Quorvale
