/*
 * Runs the shell's GameLoop in its boot scene and checks what it creates, the pooled tap effects,
 * the connection overlay's fades and the loading canvas during a state change. Time is counted in
 * frames, 30 to a second, so durations turn into step counts. The tap tests read parallel
 * containers in which one index is one slot; the state tests hand a new state to the controller
 * and step until it has begun or the game asks to quit.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/Application.h"
#include "engine/standins/Animator.h"
#include "engine/standins/AudioSource.h"
#include "engine/standins/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiRect.h"
#include "scenes/GameScenes.h"
#include "shell/loop/AssetBundleManager.h"
#include "shell/loop/GameLoop.h"
#include "shell/popups/PopupContentDataSystem.h"
#include "shell/states/ISceneManager.h"
#include "shell/states/MainLobbyState.h"
#include "support/EngineTest.h"

namespace {

class GameLoopTest : public qvtest::EngineTest {
protected:
    GameLoopTest() {
        GameScenes::RegisterAll(world(), false);
        // The order matters: the scene needs a step to load before its roots can be searched, and
        // GameLoop needs another after activation for its set-up, before the tests use Instance().
        world().scenes().LoadScene(0);
        stepFrames(1);
        for (auto* o : world().roots()) {
            if (o->name() == "GameLoop") o->SetActive(true);
        }
        stepFrames(1);  // first-frame set-up
        // The shell's own steps, not the bundles: the stand-in reports every scene's bundles.
        AssetBundleManager::instance()->framesUntilDone = 2;
    }
    GameLoop* shell() { return GameLoop::Instance(); }
    void Tap(float x, float y) {
        // The step gives every tap a frame of its own, which the frame counts in the tests rely
        // on.
        input().InjectTap({x, y});
        stepFrames(1);
    }
};

TEST_F(GameLoopTest, CreationBuildsTheMachineThePopupBuilderAndTheAudio) {
    ASSERT_NE(shell(), nullptr);
    EXPECT_NE(GameLoop::PopupContentDataSystem(), nullptr);
    EXPECT_NE(shell()->audioController(), nullptr);
    EXPECT_EQ(engine::Application::Current().sleepTimeout, -1);
    EXPECT_EQ(shell()->ClickObject.size(), shell()->ClickEffectRect.size());
    ASSERT_EQ(shell()->sceneStateController()->cameras().size(), 1u);  // the persistent UI camera
}

// With the taps on frames 1 and 2, 44 more steps reach frame 46, which is 45 after the first tap,
// so slot 0 is free and slot 1 still busy; frame 47 frees slot 1.
TEST_F(GameLoopTest, TapsTakeFreeSlotsInOrderAndFreeThemAfterOneAndAHalfSeconds) {
    Tap(100, 200);
    Tap(300, 400);
    EXPECT_TRUE(shell()->ClickObject[0]);
    EXPECT_TRUE(shell()->ClickObject[1]);
    EXPECT_FALSE(shell()->ClickObject[2]);
    // The trigger may still be pending or already have led into the state, so either counts as
    // started.
    EXPECT_TRUE(shell()->ClickEffectAnim[0]->IsTriggerSet("Play") ||
                shell()->ClickEffectAnim[0]->IsInState("Play"));
    auto pos = engine::UiRect::ScreenRectOf(shell()->ClickEffectRect[1]->object()).center();
    EXPECT_NEAR(pos.x, 300, 0.5);
    EXPECT_NEAR(pos.y, 400, 0.5);
    float angle = shell()->ClickEffectRect[0]->object()->localAngles.z;
    EXPECT_GE(angle, 0.f);
    EXPECT_LE(angle, 359.f);
    stepFrames(44);  // 1.5 s = 45 frames after the first tap's frame; the second came a frame later
    EXPECT_FALSE(shell()->ClickObject[0]);
    EXPECT_TRUE(shell()->ClickObject[1]);
    stepFrames(1);
    EXPECT_FALSE(shell()->ClickObject[1]);
}

TEST_F(GameLoopTest, TapWhileEverySlotIsBusyShowsNothing) {
    // One tap a frame fills the pool, which works only with fewer than 45 slots; with more, the
    // first would be free again by the extra tap.
    for (size_t i = 0; i < shell()->ClickEffectRect.size(); ++i) Tap(10.f * i, 10);
    auto before = shell()->ClickObject;
    auto lastPos = shell()->ClickEffectRect.back()->object()->localPosition;
    Tap(999, 999);
    EXPECT_EQ(shell()->ClickObject, before);
    EXPECT_EQ(shell()->ClickEffectRect.back()->object()->localPosition, lastPos);
}

// A quarter second is 7.5 frames. The fade-out starts four frames after the fade-in, so the ten
// steps that follow outlast both, and the later fade must win.
TEST_F(GameLoopTest, OverlayFadesAreLinearQuarterSecondsAndOverlap) {
    shell()->ConnectEffect(true);
    stepFrames(1);
    EXPECT_TRUE(shell()->Connect_CG->blocksRaycasts);
    EXPECT_TRUE(shell()->ConnectAnim->IsInState("Connecting") ||
                shell()->ConnectAnim->IsTriggerSet("Connecting"));
    stepFrames(3);
    shell()->ConnectEffect(false);  // a second fade starts while the first runs
    stepFrames(10);
    EXPECT_FLOAT_EQ(shell()->Connect_CG->alpha(), 0.f);
    EXPECT_FALSE(shell()->Connect_CG->blocksRaycasts);
}

TEST_F(GameLoopTest, BundlePathShowsTheLoadingCanvasAndClosesIt) {
    auto* controller = shell()->sceneStateController();
    auto* group = shell()->LoadingCanvas->GetComponent<engine::CanvasGroup>();
    controller->SetState(std::make_unique<MainLobbyState>(controller), SceneStateType::MainLobbyState);
    stepFrames(5);
    EXPECT_FLOAT_EQ(group->alpha(), 1.f);
    EXPECT_TRUE(group->blocksRaycasts);
    // Both conditions are awaited before the canvas is expected to be closed, with one more step
    // for the change to show.
    stepUntil([&] { return controller->runBegin() && controller->GetSceneState()->GetIsInitialize(); }, 300);
    stepFrames(1);
    EXPECT_FLOAT_EQ(group->alpha(), 0.f);
    EXPECT_FALSE(group->blocksRaycasts);
    // The scene's main camera stacks the shell's persistent camera.
    auto* main = engine::Camera::main(world());
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->cameraStack(), controller->cameras());
}

TEST_F(GameLoopTest, SceneWithoutAMainCameraFailsToBeginAndQuits) {
    // Registers a scene under the main lobby's name and index that has a manager but no camera, so
    // the state finds no main camera when it begins.
    world().scenes().Register("03.SceneMainLobby", 3, [](engine::World& w) {
        w.CreateObject("MainLobbyManager")->AddComponent<ISceneManager>();
    });
    auto* controller = shell()->sceneStateController();
    controller->SetState(std::make_unique<MainLobbyState>(controller), SceneStateType::MainLobbyState);
    stepUntil([] { return engine::Application::IsQuitRequested(); }, 300);
    EXPECT_TRUE(log().Contains("has no main camera"));
}

}  // namespace
