// The title scene: reached by the name "StartGame", it shows the version, starts the animation and
// the fade to black, and asks for the login scene a second after its begin step.
#include <gtest/gtest.h>

#include <string>

#include "engine/standins/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "entry/LoginSceneTest.h"
#include "entry/StartGameManager.h"
#include "shell/loop/AssetBundleManager.h"
#include "shell/states/SceneStateController.h"

namespace {

class StartGameManagerTest : public qvtest::LoginSceneTest {
protected:
    StartGameManager* title() { return world().FindFirstComponent<StartGameManager>(); }
    // From the login scene to the title scene, its bundles stood in for.
    void EnterTitle() {
        Enter();
        AssetBundleManager::instance()->framesUntilDone = 1;
        GameLoop::Instance()->ScenceTransform("StartGame");
        ASSERT_TRUE(StepUntilScene(GameScenes::kStartGameSceneName));
        ASSERT_TRUE(stepUntil([&] { return title() != nullptr && title()->GetIsInitialize(); }, 300));
    }
};

TEST_F(StartGameManagerTest, ShowsTheVersionFadesToBlackAndGoesToLoginASecondLater) {
    EnterTitle();
    StartGameManager& m = *title();
    EXPECT_EQ(m.VersionText->text, "v2.3.4");
    EXPECT_EQ(GameLoop::Instance()->sceneStateController()->NowSceneStateType(),
              SceneStateType::StartGameState);
    EXPECT_TRUE(log().Contains("StartGameManager-Initialize"));
    EXPECT_TRUE(m.BlackFade_CG->blocksRaycasts);
    ASSERT_FALSE(m.StartGameAnim->triggerLog().empty());
    EXPECT_EQ(m.StartGameAnim->triggerLog().back(), "StartGame");

    int builds = loginBuilds;
    stepSeconds(0.8);
    EXPECT_EQ(GameLoop::Instance()->nextScene(), "StartGame");
    ASSERT_TRUE(stepUntil([&] { return title() == nullptr || title()->BlackFade_CG->alpha() == 1.f; }, 30));
    if (title() != nullptr) {
        EXPECT_TRUE(title()->BlackFade_CG->blocksRaycasts);
    }
    ASSERT_TRUE(StepUntilScene(GameScenes::kLoginSceneName, 120));
    EXPECT_EQ(loginBuilds, builds + 1);
}

// The cover takes the presses while it fades in; a second start from code asks again, and the
// state machine takes one move.
TEST_F(StartGameManagerTest, SecondStartDuringTheFadeLeadsToOneLogin) {
    EnterTitle();
    EXPECT_FALSE(driver->Press("StartGameCanvas/StartGameButton"));
    int builds = loginBuilds;
    title()->StartGameEvent();
    EXPECT_TRUE(log().Contains("StartGameManager-StartGameEvent"));
    ASSERT_TRUE(StepUntilScene(GameScenes::kLoginSceneName, 120));
    stepSeconds(3);
    EXPECT_EQ(loginBuilds, builds + 1);
    EXPECT_EQ(scene(), GameScenes::kLoginSceneName);
}

}  // namespace
