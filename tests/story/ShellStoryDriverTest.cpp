#include <gtest/gtest.h>

#include "engine/scenario/ChapterData.h"
#include "engine/scenario/ScenarioEngine.h"
#include "engine/scenario/ScenarioTapReceiver.h"
#include "shell/loop/GameLoop.h"
#include "story/StoryControlManager.h"
#include "support/BootShellTest.h"

namespace {

class ShellStoryDriverTest : public qvtest::BootShellTest {};

// The driver under the game loop's object is the one the state controller keeps, with a script
// player of its own that reaches its targets.
TEST_F(ShellStoryDriverTest, TheShellsDriverHasItsScriptPlayer) {
    Boot();
    ASSERT_NE(shell(), nullptr);
    StoryControlManager* driver = shell()->sceneStateController()->storyControlManager;
    ASSERT_NE(driver, nullptr);
    ASSERT_NE(driver->scenarioEngine.get(), nullptr);
    ASSERT_NE(driver->backgroundTapReceiver.get(), nullptr);
    EXPECT_EQ(driver->scenarioEngine->tapReceiver.get(), driver->backgroundTapReceiver.get());
    EXPECT_EQ(driver->object()->parent(), shell()->object());

    engine::ScenarioCommand on;
    on.kind = engine::ScenarioCommand::Kind::Call;
    on.cells = {"StoryControlManager", "SetStoryBackgroundTapReceiverEnable", "true"};
    EXPECT_TRUE(driver->scenarioEngine->Call(on));
    EXPECT_TRUE(driver->backgroundTapReceiver->isOn());
}

}  // namespace
