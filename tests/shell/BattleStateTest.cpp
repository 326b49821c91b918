/*
 * Drives a BattleState by hand through begin, update and end, with a recording component as its
 * manager. The state is built from a stage and gets its manager through SetSceneManager before
 * StateBegin, which is where the stage passes to the manager. The second test attaches a manager
 * that lacks the battle interface and checks that the begin still reaches it. The fixture
 * registers the scenes, loads scene 0 and steps one frame before a test body runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "scenes/GameScenes.h"
#include "shell/states/BattleState.h"
#include "shell/states/IBattleManager.h"
#include "support/EngineTest.h"

namespace {

// Records the steps it receives and the stage it held at its begin.
class RecordingBattleManager : public IBattleManager {
public:
    void StateBegin() override { steps.push_back("begin " + currentStages.NID); }
    void StateEnd() override { steps.push_back("end"); }
    void StateUpdate() override { steps.push_back("update"); }
    std::vector<std::string> steps;
};

class RecordingManager : public ISceneManager {
public:
    void StateBegin() override { ++begun; }
    int begun = 0;
};

class BattleStateTest : public qvtest::EngineTest {
protected:
    BattleStateTest() {
        GameScenes::RegisterAll(world(), false);
        world().scenes().LoadScene(0);
        stepFrames(1);
    }
    static DataBaseStage Stage(const std::string& nid) {
        DataBaseStage stage;
        stage.chapter = 2;
        stage.section = 3;
        stage.NID = nid;
        stage.SetWaveCount(2);
        return stage;
    }
};

TEST_F(BattleStateTest, BeginHandsTheStageToTheBattleManagerBeforeForwarding) {
    auto* manager = world().CreateObject("SemiBattleManager")->AddComponent<RecordingBattleManager>();
    // A stale stage makes the order visible: if the begin were forwarded before the stage was
    // assigned, the first step would read "begin old".
    manager->currentStages = Stage("old");
    BattleState state(nullptr, Stage("S-2-3"));
    state.SetSceneManager(manager);

    state.StateBegin();
    state.StateUpdate();
    state.StateEnd();
    EXPECT_EQ(manager->steps, (std::vector<std::string>{"begin S-2-3", "update", "end"}));
    EXPECT_EQ(manager->currentStages.chapter, 2);
    EXPECT_EQ(manager->currentStages.section, 3);
    EXPECT_EQ(manager->currentStages.Waves.size(), 2u);
    EXPECT_EQ(state.stage.NID, "S-2-3");  // the state keeps its own copy

    manager->StartBattle(Stage("next"));
    EXPECT_EQ(manager->currentStages.NID, "next");
}

TEST_F(BattleStateTest, ManagerThatIsNoBattleManagerIsLoggedAndStillBegun) {
    // RecordingManager derives from ISceneManager alone, so there is no currentStages to fill; the
    // begin must go through regardless.
    auto* manager = world().CreateObject("OtherManager")->AddComponent<RecordingManager>();
    BattleState state(nullptr, Stage("S-1-1"));
    state.SetSceneManager(manager);
    state.StateBegin();
    EXPECT_EQ(manager->begun, 1);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "no battle manager"));
}

}  // namespace
