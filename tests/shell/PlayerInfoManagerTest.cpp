/*
 * Checks that the back button of PlayerInfoManager gets its listener when the state begins, not
 * when the component becomes active, and that a press then asks the running GameLoop for the
 * MainLobby scene. The fixture loads scene 0 and switches on its GameLoop object, because the
 * request is read from GameLoop::Instance().
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/standins/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiDriver.h"
#include "scenes/GameScenes.h"
#include "shell/loop/GameLoop.h"
#include "shell/placeholders/PlayerInfoManager.h"
#include "support/EngineTest.h"

namespace {

class PlayerInfoManagerTest : public qvtest::EngineTest {
protected:
    PlayerInfoManagerTest() {
        GameScenes::RegisterAll(world(), false);
        world().scenes().LoadScene(0);
        stepFrames(1);
        for (auto* o : world().roots()) {
            if (o->name() == "GameLoop") o->SetActive(true);
        }
        // A frame for the loop to start in after it was switched on.
        stepFrames(1);
        engine::Object* camera = world().CreateObject("Main Camera");
        camera->setTag(engine::Camera::kMainCameraTag);
        camera->AddComponent<engine::Camera>();
    }
};

TEST_F(PlayerInfoManagerTest, BackButtonAsksForTheLobbyOnceTheStateBegins) {
    ASSERT_NE(GameLoop::Instance(), nullptr);
    engine::Object* canvas = engine::UiBuilder::CreateCanvas(world(), "Info", 10)->object();
    engine::Button* back =
        engine::UiBuilder::CreateButton(canvas, "Back", "Back", {0.f, 0.f}, {200.f, 100.f});
    engine::Object* holder = world().CreateObject("PlayerInfoManager");
    // Kept inactive while btnBack is assigned, so the component has its button by the time the
    // object becomes active.
    holder->SetActive(false);
    auto* manager = holder->AddComponent<PlayerInfoManager>();
    manager->btnBack = back;
    holder->SetActive(true);
    stepFrames(1);
    // Calls the listeners directly; with none added, nextScene has to stay empty.
    back->onClick.Invoke();
    EXPECT_EQ(GameLoop::Instance()->nextScene(), "") << "no listener before the state begins";

    manager->StateBegin();
    engine::UiDriver driver(world());
    ASSERT_TRUE(driver.Press("Info/Back").ok);
    stepFrames(1);
    EXPECT_EQ(GameLoop::Instance()->nextScene(), "MainLobby");
}

TEST_F(PlayerInfoManagerTest, WithoutABackButtonTheBeginLogsAndGoesOn) {
    engine::Object* holder = world().CreateObject("PlayerInfoManager");
    auto* manager = holder->AddComponent<PlayerInfoManager>();
    stepFrames(1);
    // btnBack is null here: the begin must write its log line and return without touching the
    // button.
    manager->StateBegin();
    EXPECT_TRUE(log().Contains("PlayerInfoManager: btnBack is not set"));
}

}  // namespace
