/*
 * Builds the park's four sub-systems when the scene state begins and takes them down when it ends.
 * Each builder copies the scene references its part needs into a new shared object, stores that
 * object and calls its Initialize last. While the state runs, the manager is the meeting point:
 * balance changes and requests to close a game come in here and go on to the sub-system that
 * handles them. The wait for the scene polls the wheel before it marks the scene as ready.
 */
#include "park/EntertainmentManager.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/CanvasGroup.h"
#include "park/EntertainmentBalanceSystem.h"
#include "park/EntertainmentLuckySpinSystem.h"
#include "park/EntertainmentMainLobbySystem.h"
#include "park/EntertainmentSlotController.h"
#include "park/EntertainmentSlotMachineSystem.h"
#include "shell/ui/UIEventManager.h"

EntertainmentManager::EntertainmentManager() = default;
EntertainmentManager::~EntertainmentManager() = default;

void EntertainmentManager::StateBegin() {
    ISceneManager::StateBegin();
    // The event manager has to exist before Initialize, because the builders hand its raw pointer
    // to the carousel, the wheel and the slot machine.
    uIEventManager = std::make_unique<UIEventManager>();
    Initialize();
}

void EntertainmentManager::StateEnd() {
    // The games' tasks hold their sub-systems; none outlives them.
    StopAllTasks();
    // Each reset drops only the manager's reference; a sub-system that someone else still shares
    // lives on until that holder lets go.
    entertainmentBalanceSystem.reset();
    entertainmentMainLobbySystem.reset();
    entertainmentLuckySpinSystem.reset();
    entertainmentSlotMachineSystem.reset();
    // Freed last, since three of the sub-systems above hold it as a plain pointer.
    uIEventManager.reset();
}

void EntertainmentManager::Initialize() {
    InitializeBalance();
    InitializeMainLobby();
    InitializeLuckySpin();
    InitializeSlot();
}

void EntertainmentManager::InitializeBalance() {
    auto balance = std::make_shared<EntertainmentBalanceSystem>();
    balance->canvasGroupEntertainmentBalance = canvasGroupEntertainmentBalance;
    balance->textCoinAu_Balance = textCoinAu_Balance;
    balance->textCoinAg_Balance = textCoinAg_Balance;
    // Stored before Initialize runs, so a balance call that comes back through the manager during
    // that step finds the sub-system instead of being dropped by the null test.
    entertainmentBalanceSystem = balance;
    balance->Initialize();
}

void EntertainmentManager::InitializeMainLobby() {
    auto lobby = std::make_shared<EntertainmentMainLobbySystem>();
    lobby->sceneManager = this;
    lobby->uIEventManager = uIEventManager.get();
    lobby->canvasGroupEntertainmentMainLobby = canvasGroupEntertainmentMainLobby;
    // Passes the address of the manager's member, so the carousel sees later changes to the table
    // and must not outlive the manager.
    lobby->dataBaseEntertainmentMiainLobby = &dataBaseEntertainmentMiainLobby;
    lobby->pageControl_MainLobby = pageControl_MainLobby;
    lobby->btnLift = btnLift;
    lobby->btnRight = btnRight;
    lobby->objCell_EntertainmentMiainLobby = objCell_EntertainmentMiainLobby;
    lobby->textIntroduction__MainLobby = textIntroduction__MainLobby;
    lobby->btnBackMainScene = btnBackMainScene;
    lobby->btnOpenGames = btnOpenGames;
    // The carousel gets the same balance, wheel and slot groups that the other parts work with, so
    // a fade started on either side acts on one shared panel.
    lobby->canvasGroupEntertainmentBalance = canvasGroupEntertainmentBalance;
    lobby->canvasGroupEntertainmentLuckySpin = canvasGroupEntertainmentLuckySpin;
    lobby->canvasGroupEntertainmentSlotMachine = canvasGroupEntertainmentSlotMachine;
    entertainmentMainLobbySystem = lobby;
    lobby->Initialize();
}

void EntertainmentManager::InitializeLuckySpin() {
    auto wheel = std::make_shared<EntertainmentLuckySpinSystem>();
    // A short name for the long list of assignments; the shared_ptr still owns the object and is
    // what gets stored below.
    EntertainmentLuckySpinSystem& w = *wheel;
    w.sceneManager = this;
    w.uIEventManager = uIEventManager.get();
    w.canvasGroupEntertainmentLuckySpin = canvasGroupEntertainmentLuckySpin;
    w.animatorSpin = animatorSpin;
    w.imagesAwardedOdds = imagesAwardedOdds;
    w.tmpAwardedOdds = tmpAwardedOdds;
    w.textAwardedLog = textAwardedLog;
    w.btnDescription_LuckySpin = btnDescription_LuckySpin;
    w.btnBack_LuckySpin = btnBack_LuckySpin;
    w.btnPlay_LuckySpin = btnPlay_LuckySpin;
    w.canvasGroupDescription_LuckySpin = canvasGroupDescription_LuckySpin;
    w.btnBack_Description_LuckySpin = btnBack_Description_LuckySpin;
    w.canvasGroupResult_LuckySpin = canvasGroupResult_LuckySpin;
    w.btnBack_Result_LuckySpin = btnBack_Result_LuckySpin;
    w.imageFrame_AwardedColor_LuckySpin = imageFrame_AwardedColor_LuckySpin;
    w.imageFrame_AwardedOdds_LuckySpin = imageFrame_AwardedOdds_LuckySpin;
    w.tmpIconCount_Result_LuckySpin = tmpIconCount_Result_LuckySpin;
    w.tmpAwardedOdds_Result_LuckySpin = tmpAwardedOdds_Result_LuckySpin;
    w.tmpCount_Result_LuckySpin = tmpCount_Result_LuckySpin;
    w.tmpCount_Cost_LuckySpin = tmpCount_Cost_LuckySpin;
    w.fxSparkleArea_Result_LuckySpin = fxSparkleArea_Result_LuckySpin;
    w.spritesFrame_AwardedColor_LuckySpin = spritesFrame_AwardedColor_LuckySpin;
    w.tmpTitle_LuckySpin = tmpTitle_LuckySpin;
    w.tmpPlayTitle_LuckySpin = tmpPlayTitle_LuckySpin;
    w.tmpAwardedOddsTitle_LuckySpin = tmpAwardedOddsTitle_LuckySpin;
    w.tmpAwardedLogTitle_LuckySpin = tmpAwardedLogTitle_LuckySpin;
    w.tmpTitle_Description_LuckySpin = tmpTitle_Description_LuckySpin;
    w.tmpBtnBack_Description_LuckySpin = tmpBtnBack_Description_LuckySpin;
    w.tmpSubTitle_Description_LuckySpin = tmpSubTitle_Description_LuckySpin;
    w.tmpContainer_Description_LuckySpin = tmpContainer_Description_LuckySpin;
    w.tmpTitle_Result_LuckySpin = tmpTitle_Result_LuckySpin;
    w.tmpBtnBack_Result_LuckySpin = tmpBtnBack_Result_LuckySpin;
    entertainmentLuckySpinSystem = wheel;
    wheel->Initialize();
}

void EntertainmentManager::InitializeSlot() {
    auto slot = std::make_shared<EntertainmentSlotMachineSystem>();
    slot->sceneManager = this;
    slot->uIEventManager = uIEventManager.get();
    slot->slotController = slotMachine;
    // The group is read from the controller's own object. With no controller in the scene it is
    // null, and the sub-system is still built and initialized with both pointers null.
    slot->canvasGroupEntertainmentSlot =
        slotMachine != nullptr ? slotMachine->object()->GetComponent<engine::CanvasGroup>() : nullptr;
    entertainmentSlotMachineSystem = slot;
    slot->Initialize();
}

engine::Task EntertainmentManager::WaitForSceneInitialize() {
    // Lets a frame pass before the first check of the wheel.
    co_await engine::NextFrame{};
    co_await engine::WaitUntil([this] {
        // This calls the wheel's method of the same name, not this one again. With no wheel the
        // condition is false, so the wait goes on and isInitialize is not set here.
        return entertainmentLuckySpinSystem != nullptr &&
               entertainmentLuckySpinSystem->WaitForSceneInitialize();
    });
    isInitialize = true;
}

// This and the two methods below do nothing when there is no balance sub-system, as before
// StateBegin or after StateEnd; the caller gets no sign of it.
void EntertainmentManager::ConsumeBalance(int cost, Quorvale::BalanceType type) {
    if (entertainmentBalanceSystem) entertainmentBalanceSystem->ConsumeBalance(cost, type);
}

// Both amounts are plain ints, so swapped arguments would still compile: coinAu comes first, then
// coinAg.
void EntertainmentManager::UpdateBalanceData(int coinAu, int coinAg) {
    if (entertainmentBalanceSystem) entertainmentBalanceSystem->UpdateBalanceData(coinAu, coinAg);
}

void EntertainmentManager::UpdateBalance() {
    if (entertainmentBalanceSystem) entertainmentBalanceSystem->UpdateBalance();
}

// Gives a game screen a way back to the carousel without knowing it: the game passes its own
// canvas group, and the carousel does the closing.
void EntertainmentManager::CloseGame(engine::CanvasGroup* canvasGame) {
    if (entertainmentMainLobbySystem) entertainmentMainLobbySystem->CloseGame(canvasGame);
}

// Static and limited to writing two log lines, so it can be called without a scene.
void EntertainmentManager::About() {
    engine::Log::Info(
        "遊樂場由一個場景管理器與每個部分各一個子系統組成：資產面板、大廳輪播、幸運大轉盤與拉霸機。");
    engine::Log::Info(
        "每個小遊戲是一個名為 Entertainment<Game>System 的一般物件，繼承 EntertainmentBaseSystem。");
}
