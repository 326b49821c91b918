/*
 * Holds the scene references for the whole park in one object, along with the sub-systems that
 * work on them. StateBegin creates the event manager and runs Initialize, whose builders pass the
 * references on; StateEnd stops the tasks and releases what was built. The sub-systems point back
 * to this object or into it, so it has to stay in place and outlive them. Other code reaches the
 * balance panel and the carousel through the small forwarding methods.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ObjectTemplate.h"
#include "park/BalanceType.h"
#include "park/DataBaseEntertainmentMiainLobby.h"
#include "shell/states/ISceneManager.h"

namespace engine {
class Animator;
class Button;
class CanvasGroup;
class Image;
class Label;
class Object;
}  // namespace engine
namespace QZV_Script {
class QZVPageControl;
}
class EntertainmentBalanceSystem;
class EntertainmentLuckySpinSystem;
class EntertainmentMainLobbySystem;
class EntertainmentSlotController;
class EntertainmentSlotMachineSystem;
class UIEventManager;

// The amusement park's scene manager: it keeps the scene's references and builds one sub-system per
// part of the park when its state begins (balance, carousel, wheel, then the slot machine). The
// scene is ready once the wheel's prize list and win log are both in.
class EntertainmentManager : public ISceneManager {
public:
    // The constructor and destructor are defined in the .cpp file because UIEventManager is only
    // forward-declared here, and a unique_ptr needs the full type to delete it.
    EntertainmentManager();
    ~EntertainmentManager() override;

    void StateBegin() override;
    void StateEnd() override;
    void StateUpdate() override {}

    // Expects uIEventManager to be set already; otherwise the sub-systems would be handed a null
    // pointer.
    void Initialize();
    // Each builder replaces the stored sub-system with a new one, so running it again discards the
    // manager's hold on the old object and that object's state.
    void InitializeBalance();
    void InitializeMainLobby();
    void InitializeLuckySpin();
    void InitializeSlot();
    void InitializeBullsAndCows() {}

    // Forwarded to the balance sub-system, which does the work; the manager keeps no coin amounts
    // of its own.
    void ConsumeBalance(int cost, Quorvale::BalanceType type);
    void UpdateBalanceData(int coinAu, int coinAg);
    void UpdateBalance();
    // Takes the canvas group of the game to close, which is how the carousel is told which panel
    // is meant.
    void CloseGame(engine::CanvasGroup* canvasGame);
    static void About();

    // Run time.
    std::unique_ptr<UIEventManager> uIEventManager;
    // These four are null before StateBegin and after StateEnd, so test them before use. Unlike
    // unique_ptr, a shared_ptr made by make_shared already carries its deleter, so the forward
    // declarations above are enough for them.
    std::shared_ptr<EntertainmentBalanceSystem> entertainmentBalanceSystem;
    std::shared_ptr<EntertainmentMainLobbySystem> entertainmentMainLobbySystem;
    std::shared_ptr<EntertainmentLuckySpinSystem> entertainmentLuckySpinSystem;
    std::shared_ptr<EntertainmentSlotMachineSystem> entertainmentSlotMachineSystem;

    // Balance panel.
    engine::CanvasGroup* canvasGroupEntertainmentBalance = nullptr;
    engine::Label* textCoinAu_Balance = nullptr;
    engine::Label* textCoinAg_Balance = nullptr;

    // Carousel.
    engine::CanvasGroup* canvasGroupEntertainmentMainLobby = nullptr;
    // Held by value, with its address given to the carousel; moving or destroying the manager
    // would leave that pointer dangling.
    DataBaseEntertainmentMiainLobby dataBaseEntertainmentMiainLobby;
    QZV_Script::QZVPageControl* pageControl_MainLobby = nullptr;
    engine::Button* btnLift = nullptr;
    engine::Button* btnRight = nullptr;
    engine::ObjectTemplate objCell_EntertainmentMiainLobby;
    std::vector<engine::Object*> objsEntertainmentMiainLobbyKanban;  // nothing reads it
    engine::Label* textIntroduction__MainLobby = nullptr;
    engine::Button* btnBackMainScene = nullptr;
    engine::Button* btnOpenGames = nullptr;

    // Wheel.
    engine::CanvasGroup* canvasGroupEntertainmentLuckySpin = nullptr;
    // From here to the end of the group, the references are handed to the wheel by
    // InitializeLuckySpin. A new wheel field has to be added there as well, or the wheel never
    // receives it.
    engine::Animator* animatorSpin = nullptr;
    std::vector<engine::Image*> imagesAwardedOdds;
    std::vector<engine::Label*> tmpAwardedOdds;
    std::vector<engine::Label*> textAwardedLog;
    engine::Button* btnDescription_LuckySpin = nullptr;
    engine::Button* btnBack_LuckySpin = nullptr;
    engine::Button* btnPlay_LuckySpin = nullptr;
    engine::CanvasGroup* canvasGroupDescription_LuckySpin = nullptr;
    engine::Button* btnBack_Description_LuckySpin = nullptr;
    engine::CanvasGroup* canvasGroupResult_LuckySpin = nullptr;
    engine::Button* btnBack_Result_LuckySpin = nullptr;
    engine::Image* imageFrame_AwardedColor_LuckySpin = nullptr;
    engine::Image* imageFrame_AwardedOdds_LuckySpin = nullptr;
    engine::Label* tmpIconCount_Result_LuckySpin = nullptr;
    engine::Label* tmpAwardedOdds_Result_LuckySpin = nullptr;
    engine::Label* tmpCount_Result_LuckySpin = nullptr;
    engine::Label* tmpCount_Cost_LuckySpin = nullptr;
    engine::Object* fxSparkleArea_Result_LuckySpin = nullptr;
    std::vector<std::string> spritesFrame_AwardedColor_LuckySpin;
    engine::Label* tmpTitle_LuckySpin = nullptr;
    engine::Label* tmpPlayTitle_LuckySpin = nullptr;
    engine::Label* tmpAwardedOddsTitle_LuckySpin = nullptr;
    engine::Label* tmpAwardedLogTitle_LuckySpin = nullptr;
    engine::Label* tmpTitle_Description_LuckySpin = nullptr;
    engine::Label* tmpBtnBack_Description_LuckySpin = nullptr;
    engine::Label* tmpSubTitle_Description_LuckySpin = nullptr;
    engine::Label* tmpContainer_Description_LuckySpin = nullptr;
    engine::Label* tmpTitle_Result_LuckySpin = nullptr;
    engine::Label* tmpBtnBack_Result_LuckySpin = nullptr;

    // Slot machine: the canvas group on the slot screen's own object, given to the carousel.
    engine::CanvasGroup* canvasGroupEntertainmentSlotMachine = nullptr;
    // May be null: the slot sub-system is then built without a controller and without a canvas
    // group.
    EntertainmentSlotController* slotMachine = nullptr;

protected:
    // A coroutine that sets isInitialize as its last step, once the wheel reports that it is
    // ready.
    engine::Task WaitForSceneInitialize() override;
};
