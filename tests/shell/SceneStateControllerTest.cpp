/*
 * Drives the shell's scene state machine frame by frame in a test world and checks when a change
 * is taken, refused, timed out or broken off. ScenceTransform goes by name through the loading
 * scene, while SetState asks the controller for a state directly. A change then either loads its
 * scene at once or first waits for bundles, and ends with the state's begin and the wait for its
 * scene manager. The fixture boots the shell, and small managers that throw or stall are put into
 * re-registered scenes to reach the failure paths. Frame counts take 30 frames as one second.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "data/lang/LanguageManager.h"
#include "engine/platform/Application.h"
#include "engine/popups/Popup.h"
#include "engine/popups/PopupFacility.h"
#include "engine/standins/Animator.h"
#include "engine/standins/Camera.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/CanvasGroup.h"
#include "scenes/GameScenes.h"
#include "shell/loop/AssetBundleManager.h"
#include "shell/loop/GameLoop.h"
#include "shell/popups/PopupContentDataSystem.h"
#include "shell/states/ISceneManager.h"
#include "shell/states/LoadingState.h"
#include "shell/states/LoginState.h"
#include "shell/states/MainLobbyState.h"
#include "shell/states/SceneStateController.h"
#include "shell/states/SelectPlayerState.h"
#include "shell/states/SlotMachineState.h"
#include "support/EngineTest.h"

namespace {

// Fails when its scene's state begins. The text of the exception matters, since the bundle path
// test looks for it in the log.
class ThrowingManager : public ISceneManager {
public:
    void StateBegin() override { throw std::runtime_error("begin exploded"); }
};

// Begins normally and fails only when the state is left, so the error arises in the middle of the
// next change.
class ThrowingEndManager : public ISceneManager {
public:
    void StateEnd() override { throw std::runtime_error("end exploded"); }
};

// A manager that reports itself initialised only when told to.
class SlowManager : public ISceneManager {
public:
    // Static because the scene builders create the manager, so a test can flip the flag without
    // holding a pointer to it.
    static bool ready;

protected:
    engine::Task WaitForSceneInitialize() override {
        // Polls the flag and marks the manager initialised only afterwards. Until then the state
        // has begun but GetIsInitialize stays false.
        co_await engine::WaitUntil([] { return ready; });
        isInitialize = true;
    }
};
bool SlowManager::ready = false;

class ShellTest : public qvtest::EngineTest {
protected:
    // The order matters: scenes are registered before the boot scene loads, a frame passes so its
    // objects exist, and only then can the shell be found and activated. The bundle manager is set
    // up last, when its instance is there.
    ShellTest() {
        // The flag is static and keeps its value between tests, so one that set it would otherwise
        // let later ones start ready.
        SlowManager::ready = false;
        GameScenes::RegisterAll(world(), false);
        // A bundle-path scene whose base manager is ready at once, without a server.
        world().scenes().Register("02.SceneSelectPlayer", 2, [](engine::World& w) {
            GameScenes::BuildBaseScene(w, "SelectPlayerManager");
        });
        world().scenes().LoadScene(0);
        stepFrames(1);
        // As the boot manager does: activate the shell.
        for (auto* o : world().roots()) {
            if (o->name() == "GameLoop") o->SetActive(true);
        }
        // These tests are about the state machine: the stand-in reports every scene's bundles.
        AssetBundleManager::instance()->framesUntilDone = 2;
    }
    GameLoop* shell() { return GameLoop::Instance(); }
    SceneStateController* controller() { return shell()->sceneStateController(); }
    SceneStateType type() { return controller()->NowSceneStateType(); }
    const std::string& scene() { return world().scenes().activeScene().name; }
    int64_t frame() { return world().clock().frameCount(); }

    // Steps until the controller's type is t and its begin ran; returns the frame it happened.
    int64_t stepUntilBegun(SceneStateType t) {
        // Both conditions are needed. The type changes as soon as a request is taken, well before
        // the scene has loaded, and a begin alone could belong to another state.
        stepUntil([&] { return type() == t && controller()->runBegin(); }, 2000);
        return frame();
    }
};

TEST_F(ShellTest, ShellBecomesInstanceAndSurvivesLoads) {
    ASSERT_NE(shell(), nullptr);
    EXPECT_EQ(type(), SceneStateType::Null);
    // Belonging to the persistent scene is what keeps the shell alive when a load replaces the
    // active scene.
    EXPECT_EQ(shell()->object()->scene(), engine::Object::kPersistentScene);
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
}

// Follows one full journey on both paths and pins its timing. Login loads directly after the
// loading scene; SelectPlayer first waits for bundles and then for the progress counter.
TEST_F(ShellTest, NullToLoadingToLoginDirectThenSelectPlayerThroughBundles) {
    shell()->ScenceTransform("Login");
    EXPECT_EQ(type(), SceneStateType::LoadingState);
    int64_t asked = frame();
    int64_t loadingBegun = stepUntilBegun(SceneStateType::LoadingState);
    EXPECT_EQ(scene(), "90.SceneLoadingPage");
    EXPECT_EQ(loadingBegun, asked + 2);  // ready after one load phase, activated the next frame

    // The router waits exactly 0.5 s (15 frames) after the loading state began.
    stepUntil([&] { return type() == SceneStateType::LoginState; }, 100);
    EXPECT_EQ(frame(), loadingBegun + 15);
    stepUntilBegun(SceneStateType::LoginState);
    EXPECT_EQ(scene(), "01.SceneLogin");
    // Login must be initialised before the next request, so that this test measures an undisturbed
    // change and not one that cuts a wait short.
    stepUntil([&] { return controller()->GetSceneState()->GetIsInitialize(); });

    shell()->ScenceTransform("SelectPlayer");
    stepUntil([&] { return type() == SceneStateType::SelectPlayerState; }, 100);
    int64_t bundleAsked = frame();
    // The bundle manager is told the build index of the target scene, which is 2 for
    // 02.SceneSelectPlayer.
    EXPECT_EQ(AssetBundleManager::instance()->SceneSort, 2);
    EXPECT_TRUE(controller()->inBundlePhase());
    stepUntil([&] { return controller()->loadPending(); }, 100);
    int64_t loadIssued = frame();
    // The stand-in reports after two frames; the wait sees it the frame after (suspension order).
    EXPECT_EQ(loadIssued, bundleAsked + 3);
    stepUntilBegun(SceneStateType::SelectPlayerState);
    EXPECT_EQ(scene(), "02.SceneSelectPlayer");
    // The counter rises one step per end of frame: no activation before 100 ends of frame.
    EXPECT_GE(frame() - loadIssued, 100);
    EXPECT_LE(frame() - loadIssued, 102);
    EXPECT_EQ(controller()->startProgress(), 100.f);
}

TEST_F(ShellTest, RequestsDuringTheEngineLoadAreIgnored) {
    shell()->ScenceTransform("Login");
    stepFrames(1);
    // Makes sure the engine load is really under way, since the request below is dropped only in
    // that phase.
    ASSERT_TRUE(controller()->loadPending());
    controller()->SetState(std::make_unique<MainLobbyState>(controller()), SceneStateType::MainLobbyState);
    EXPECT_EQ(type(), SceneStateType::LoadingState);
    // A second request for the loading scene while it is current only replaces the name.
    stepUntilBegun(SceneStateType::LoadingState);
    // The loading scene is already current, so no new change starts. The running wait reads the
    // name when it ends and goes to SelectPlayer, not Login.
    shell()->ScenceTransform("SelectPlayer");
    EXPECT_EQ(type(), SceneStateType::LoadingState);
    EXPECT_EQ(shell()->nextScene(), "SelectPlayer");
    stepUntil([&] { return type() == SceneStateType::SelectPlayerState; }, 100);
}

TEST_F(ShellTest, RequestDuringTheBundlePhaseIsRefusedAndLogged) {
    // Ten frames keep the bundle phase open long enough for a second request to fall inside it.
    AssetBundleManager::instance()->framesUntilDone = 10;
    controller()->SetState(std::make_unique<SelectPlayerState>(controller()),
                           SceneStateType::SelectPlayerState);
    EXPECT_TRUE(controller()->inBundlePhase());
    controller()->SetState(std::make_unique<MainLobbyState>(controller()), SceneStateType::MainLobbyState);
    EXPECT_EQ(type(), SceneStateType::SelectPlayerState);
    EXPECT_TRUE(log().Contains("SetState refused"));
    // The refused request must leave the first one intact, which still reaches its own scene.
    stepUntilBegun(SceneStateType::SelectPlayerState);
    EXPECT_EQ(scene(), "02.SceneSelectPlayer");
}

TEST_F(ShellTest, BundlesThatNeverReportEndInTheErrorPopupAndTheNextChangeIsTaken) {
    // A report this many frames away cannot arrive within the test, so only the time limit can end
    // the wait.
    AssetBundleManager::instance()->framesUntilDone = 1 << 30;
    controller()->SetState(std::make_unique<SelectPlayerState>(controller()),
                           SceneStateType::SelectPlayerState);
    ASSERT_TRUE(controller()->inBundlePhase());
    int64_t asked = world().clock().unscaledTimeNs();
    // The step limit is the timeout in frames plus 60, two seconds of slack, so a wait that does
    // not end fails here and does not hang.
    ASSERT_TRUE(stepUntil([&] { return !controller()->inBundlePhase(); },
                          static_cast<int>(SceneStateController::kBundleLoadTimeoutSeconds * 30) + 60));
    EXPECT_GE(world().clock().unscaledTimeNs() - asked,
              engine::Clock::SecondsToNs(SceneStateController::kBundleLoadTimeoutSeconds));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "02.SceneSelectPlayer"));
    stepFrames(15);
    engine::Popup* popup = world().Service<engine::PopupFacility>().topPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->templateName(), "PopupError");
    // The loading canvas must stop catching input, or the player could not reach the popup.
    EXPECT_FALSE(shell()->LoadingCanvas->GetComponent<engine::CanvasGroup>()->blocksRaycasts);

    // The same change again, now that the bundles report, is taken and finishes.
    AssetBundleManager::instance()->framesUntilDone = 2;
    // Asks for the same type as the change that failed. The controller must not take it as already
    // current or still running.
    controller()->SetState(std::make_unique<SelectPlayerState>(controller()),
                           SceneStateType::SelectPlayerState);
    EXPECT_TRUE(controller()->inBundlePhase());
    stepUntilBegun(SceneStateType::SelectPlayerState);
    EXPECT_EQ(scene(), "02.SceneSelectPlayer");
}

// The bundles of a change that timed out report later; the next change still waits for its own.
TEST_F(ShellTest, BundlesThatReportAfterTheTimeOutDoNotPassTheNextWait) {
    const int timeoutFrames = static_cast<int>(SceneStateController::kBundleLoadTimeoutSeconds * 30);
    AssetBundleManager* bundles = AssetBundleManager::instance();
    // The bundles report 30 frames, one second, after the wait has given up.
    bundles->framesUntilDone = timeoutFrames + 30;
    controller()->SetState(std::make_unique<SelectPlayerState>(controller()),
                           SceneStateType::SelectPlayerState);
    ASSERT_TRUE(stepUntil([&] { return !controller()->inBundlePhase(); }, timeoutFrames + 60));
    // Shows that the wait ended by its time limit, as the report had not come yet.
    ASSERT_FALSE(bundles->_isLoadDone);
    ASSERT_TRUE(stepUntil([&] { return bundles->_isLoadDone; }, 60));  // the late report

    bundles->framesUntilDone = 10;
    controller()->SetState(std::make_unique<MainLobbyState>(controller()), SceneStateType::MainLobbyState);
    EXPECT_TRUE(controller()->inBundlePhase());
    int64_t asked = frame();
    ASSERT_TRUE(stepUntil([&] { return controller()->loadPending(); }, 100));
    // The late report left the done flag set. A wait that trusted it would end almost at once, so
    // at least the 10 frames of the new request must pass.
    EXPECT_GE(frame() - asked, 10);
    stepUntilBegun(SceneStateType::MainLobbyState);
    EXPECT_EQ(scene(), "03.SceneMainLobby");
}

// The lobby is rebuilt around a manager that stalls, so its state has begun but its initialisation
// wait is still open when the next change arrives.
TEST_F(ShellTest, ChangeWhileWaitingForInitialisationCancelsTheEarlierTask) {
    world().scenes().Register("03.SceneMainLobby", 3, [](engine::World& w) {
        auto* camera = w.CreateObject("Main Camera");
        camera->setTag(engine::Camera::kMainCameraTag);
        camera->AddComponent<engine::Camera>();
        w.CreateObject("MainLobbyManager")->AddComponent<SlowManager>();
    });
    controller()->SetState(std::make_unique<MainLobbyState>(controller()), SceneStateType::MainLobbyState);
    stepUntilBegun(SceneStateType::MainLobbyState);
    stepFrames(3);
    EXPECT_FALSE(controller()->GetSceneState()->GetIsInitialize());
    // Accepted while the lobby is not yet initialised.
    controller()->SetState(std::make_unique<SelectPlayerState>(controller()),
                           SceneStateType::SelectPlayerState);
    EXPECT_EQ(type(), SceneStateType::SelectPlayerState);
    // Now the lobby manager's condition holds too. If the earlier wait were still alive it could
    // finish during the new change, which must complete on its own.
    SlowManager::ready = true;
    stepUntilBegun(SceneStateType::SelectPlayerState);
    stepUntil([&] { return controller()->GetSceneState()->GetIsInitialize(); });
    EXPECT_EQ(scene(), "02.SceneSelectPlayer");
}

// The overlays normally stay up until the new scene reports ready. Here ready stays false
// throughout, so only the change to the login scene can close them.
TEST_F(ShellTest, DirectChangeDuringTheInitialisationWaitClosesTheLoadingOverlays) {
    world().scenes().Register("02.SceneSelectPlayer", 2, [](engine::World& w) {
        auto* camera = w.CreateObject("Main Camera");
        camera->setTag(engine::Camera::kMainCameraTag);
        camera->AddComponent<engine::Camera>();
        w.CreateObject("SelectPlayerManager")->AddComponent<SlowManager>();
    });
    engine::CanvasGroup* loading = shell()->LoadingCanvas->GetComponent<engine::CanvasGroup>();
    controller()->SetState(std::make_unique<SelectPlayerState>(controller()),
                           SceneStateType::SelectPlayerState);
    stepUntilBegun(SceneStateType::SelectPlayerState);
    stepFrames(10);
    // Both overlays must be blocking input at this point, or the checks after the change would
    // prove nothing.
    ASSERT_TRUE(loading->blocksRaycasts);
    ASSERT_TRUE(shell()->Load_CG->blocksRaycasts);
    // Back to the login scene before role selection reports itself ready.
    controller()->SetState(std::make_unique<LoginState>(controller()), SceneStateType::LoginState);
    stepUntilBegun(SceneStateType::LoginState);
    stepFrames(10);
    EXPECT_EQ(scene(), "01.SceneLogin");
    EXPECT_FALSE(loading->blocksRaycasts);
    EXPECT_EQ(loading->alpha(), 0.f);
    EXPECT_FALSE(shell()->Load_CG->blocksRaycasts);
    EXPECT_TRUE(shell()->LoadAnim->IsInState("Idle"));
}

TEST_F(ShellTest, BeginThatThrowsQuitsAndLogsOnTheBundlePath) {
    world().scenes().Register("02.SceneSelectPlayer", 2, [](engine::World& w) {
        w.CreateObject("SelectPlayerManager")->AddComponent<ThrowingManager>();
    });
    controller()->SetState(std::make_unique<SelectPlayerState>(controller()),
                           SceneStateType::SelectPlayerState);
    // The limit of 300 frames leaves room for the bundle wait and the 100 frames of the progress
    // counter, both of which come before the begin.
    stepUntil([] { return engine::Application::IsQuitRequested(); }, 300);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error,
                               "跳出錯誤訊息UI[I_SceneState: StateType=SelectPlayerState]初始化失敗"));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "原因 : begin exploded"));
    // A begin that threw does not count as run.
    EXPECT_FALSE(controller()->runBegin());
}

TEST_F(ShellTest, BeginThatThrowsOnTheDirectPathQuitsWithoutLogging) {
    world().scenes().Register("01.SceneLogin", 1, [](engine::World& w) {
        w.CreateObject("LoginManager")->AddComponent<ThrowingManager>();
    });
    // The type passed along picks the scene, not the state object: a LoadingState given with
    // LoginState loads 01.SceneLogin, where the throwing manager sits.
    controller()->SetState(std::make_unique<LoadingState>(controller()), SceneStateType::LoginState);
    stepUntil([] { return engine::Application::IsQuitRequested(); }, 100);
    EXPECT_FALSE(log().Contains("跳出錯誤訊息UI"));
}

// This type is recorded but has no begin, so runBegin stays false for good. The controller must
// not wait for it, or the next request would be blocked.
TEST_F(ShellTest, InitedStateIsNeverBegunAndTheNextChangeIsAccepted) {
    controller()->SetState(std::make_unique<LoadingState>(controller()), SceneStateType::InitedState);
    stepFrames(10);
    EXPECT_EQ(type(), SceneStateType::InitedState);
    EXPECT_FALSE(controller()->runBegin());
    shell()->ScenceTransform("Login");
    stepUntilBegun(SceneStateType::LoadingState);
}

// The controller owns the state, so the raw pointer holds only while that state is current. The
// test ends before the half second after which the router moves on.
TEST_F(ShellTest, GetIsInitializeIsFalseWithoutOrAfterTheManager) {
    shell()->ScenceTransform("Login");
    ISceneState* loading = controller()->GetSceneState();
    EXPECT_FALSE(loading->GetIsInitialize());
    stepUntilBegun(SceneStateType::LoadingState);
    EXPECT_TRUE(loading->GetIsInitialize());
    world().Destroy(loading->GetSceneManager()->object());
    // No frame passes after Destroy, so the state must notice at once that its manager is gone and
    // not use the old pointer.
    EXPECT_FALSE(loading->GetIsInitialize());
}

TEST_F(ShellTest, RouterTableAndItsEdges) {
    struct Row {
        const char* name;
        SceneStateType expected;
    };
    const Row rows[] = {
        {"MainLobby", SceneStateType::MainLobbyState},
        {"BattleStory", SceneStateType::BattleStoryState},
        {"Entertainment", SceneStateType::EntertainmentState},
        {"SlotMachine", SceneStateType::SlotState},
        {"StartGame", SceneStateType::StartGameState},
    };
    // The rows share one shell, so each journey after the first starts from the state the previous
    // row reached.
    for (const auto& row : rows) {
        shell()->ScenceTransform(row.name);
        stepUntilBegun(SceneStateType::LoadingState);
        // One frame more than the 15 of the router's wait, so the change to the target has been
        // asked for by then.
        stepFrames(16);
        if (row.expected != SceneStateType::LoadingState) stepUntilBegun(row.expected);
        EXPECT_EQ(type(), row.expected) << row.name;
    }
}

TEST_F(ShellTest, TwoTransformsWithinHalfASecondGoToTheSecondName) {
    shell()->ScenceTransform("Login");
    stepUntilBegun(SceneStateType::LoadingState);
    // Five frames is well inside the 15-frame wait, so the second name arrives before the first
    // has been acted on.
    stepFrames(5);
    shell()->ScenceTransform("MainLobby");
    stepUntilBegun(SceneStateType::MainLobbyState);
    EXPECT_EQ(scene(), "03.SceneMainLobby");
}

// Names are matched exactly, by case and with spaces: "mainlobby" and "MainLobby " are both
// refused. The request is turned down before the loading scene is entered, so the login state
// object itself stays in place.
TEST_F(ShellTest, UnknownSceneNamesKeepThePlayerOnTheCurrentSceneWithTheErrorPopup) {
    shell()->ScenceTransform("Login");
    stepUntilBegun(SceneStateType::LoginState);
    stepUntil([&] { return controller()->GetSceneState()->GetIsInitialize(); });
    ISceneState* login = controller()->GetSceneState();
    auto& popups = world().Service<engine::PopupFacility>();
    for (const char* name : {"", "Nowhere", "mainlobby", "MainLobby "}) {
        SCOPED_TRACE(std::string("\"") + name + "\"");
        // Cleared for each name, so that an error left by an earlier one cannot satisfy the check
        // below.
        log().Clear();
        shell()->ScenceTransform(name);
        stepFrames(30);
        EXPECT_EQ(type(), SceneStateType::LoginState);
        EXPECT_EQ(controller()->GetSceneState(), login);
        EXPECT_TRUE(controller()->runBegin());
        EXPECT_EQ(scene(), "01.SceneLogin");
        // The quotes around the name make a trailing space visible in the log.
        EXPECT_TRUE(log().Contains(engine::LogLevel::Error, std::string("\"") + name + "\""));
        engine::Popup* popup = popups.topPopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->templateName(), "PopupError");
        // The popup is closed and given two frames to go, so the next round finds its own popup on
        // top and not this one.
        popup->Hide(false);
        stepFrames(2);
    }
    // The player can still go on by a known name.
    shell()->ScenceTransform("MainLobby");
    stepUntilBegun(SceneStateType::MainLobbyState);
}

TEST_F(ShellTest, TypeWithoutASceneIsRefusedAndLogged) {
    // GuessState has no scene to load, whatever state object comes with it. The refusal happens
    // before the type changes, and the controller still takes the next request.
    controller()->SetState(std::make_unique<SlotMachineState>(controller()), SceneStateType::GuessState);
    EXPECT_EQ(type(), SceneStateType::Null);
    EXPECT_FALSE(controller()->inBundlePhase());
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "GuessState"));
    shell()->ScenceTransform("Login");
    stepUntilBegun(SceneStateType::LoadingState);
}

TEST_F(ShellTest, EndThatThrowsIsLoggedAndTheChangeGoesOn) {
    world().scenes().Register("03.SceneMainLobby", 3, [](engine::World& w) {
        auto* camera = w.CreateObject("Main Camera");
        camera->setTag(engine::Camera::kMainCameraTag);
        camera->AddComponent<engine::Camera>();
        w.CreateObject("MainLobbyManager")->AddComponent<ThrowingEndManager>();
    });
    controller()->SetState(std::make_unique<MainLobbyState>(controller()), SceneStateType::MainLobbyState);
    stepUntilBegun(SceneStateType::MainLobbyState);
    stepUntil([&] { return controller()->GetSceneState()->GetIsInitialize(); });
    shell()->ScenceTransform("Login");
    // No frame has passed since the request: the old state's end runs inside the call, and its
    // exception is caught there. Unlike a failing begin, it does not quit the application.
    EXPECT_EQ(type(), SceneStateType::LoadingState);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "[I_SceneState: StateType=MainLobbyState]"));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "原因 : end exploded"));
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    stepUntilBegun(SceneStateType::LoginState);
    EXPECT_EQ(scene(), "01.SceneLogin");
}

TEST_F(ShellTest, GuessNumberIsRefusedByTheShell) {
    shell()->ScenceTransform("GuessNumber");
    EXPECT_EQ(type(), SceneStateType::Null);
    EXPECT_TRUE(log().Contains("GuessNumber"));
}

// Uses a world of its own, where no shell was ever started. The first step loads the login scene;
// in the second its manager finds no shell and sends the world to the boot scene, build index 0.
TEST_F(ShellTest, ASceneManagerWithoutAShellLoadsTheBootScene) {
    engine::World fresh;
    GameScenes::RegisterAll(fresh, false);
    fresh.scenes().LoadScene("01.SceneLogin");
    fresh.Step();
    EXPECT_EQ(fresh.scenes().activeScene().name, "01.SceneLogin");
    fresh.Step();
    EXPECT_EQ(fresh.scenes().activeScene().buildIndex, 0);
}

TEST_F(ShellTest, SecondShellFromAReloadedBootSceneStaysIdle) {
    GameLoop* first = shell();
    PopupContentDataSystem* popups = GameLoop::PopupContentDataSystem();
    world().scenes().LoadScene(0);
    stepFrames(1);
    for (auto* o : world().roots()) {
        // Skips shells that are already active, so only the copy from the reloaded boot scene is
        // switched on.
        if (o->name() == "GameLoop" && !o->activeSelf()) o->SetActive(true);
    }
    EXPECT_EQ(GameLoop::Instance(), first);
    EXPECT_EQ(GameLoop::PopupContentDataSystem(), popups);
    auto shells = world().FindAllComponents<GameLoop>();
    ASSERT_EQ(shells.size(), 2u);
    // The order in which the two shells are found is not relied on; the second is whichever is not
    // the first.
    GameLoop* second = shells[0] == first ? shells[1] : shells[0];
    EXPECT_FALSE(second->enabled());
    // An idle shell builds no controller, so there is one state machine however often the boot
    // scene is loaded.
    EXPECT_EQ(second->sceneStateController(), nullptr);
}

TEST_F(ShellTest, ReloadedBootSceneLeavesTheSharedBundleManagerAndLanguageTable) {
    AssetBundleManager* bundles = AssetBundleManager::instance();
    LanguageManager* language = LanguageManager::Instance();
    ASSERT_NE(bundles, nullptr);
    ASSERT_NE(language, nullptr);
    // Two visits, so that the second reload also has to deal with whatever the first one left
    // behind.
    for (int visit = 0; visit < 2; ++visit) {
        world().scenes().LoadScene(0);
        stepFrames(1);
        for (auto* o : world().roots()) {
            if (o->name() == "GameLoop" && !o->activeSelf()) o->SetActive(true);
        }
        EXPECT_EQ(AssetBundleManager::instance(), bundles);
        EXPECT_EQ(LanguageManager::Instance(), language);
    }
    // The change destroys the boot scene with its idle shell; the bundles still load.
    controller()->SetState(std::make_unique<MainLobbyState>(controller()), SceneStateType::MainLobbyState);
    stepUntilBegun(SceneStateType::MainLobbyState);
    EXPECT_EQ(scene(), "03.SceneMainLobby");
    // Destroying the duplicates along with the boot scene must not clear the shared instance, or
    // later bundle loads would find none.
    EXPECT_EQ(AssetBundleManager::instance(), bundles);
    EXPECT_EQ(world().FindAllComponents<LanguageManager>().size(), 1u);
}

}  // namespace
