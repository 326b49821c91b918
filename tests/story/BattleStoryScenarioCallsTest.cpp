/*
 * Plays small scenario texts whose call lines reach into a battle story scene, here replaced by
 * lambdas that count or record what arrives. The hand-back call is the special one: it is taken
 * when its line runs but carried out in the next frame, once per run, and only while a story step
 * waits. The other targets act at once. The tests also cover resuming a paused scenario, and going
 * on when there is nothing to resume.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/scenario/ScenarioEngine.h"
#include "story/BattleStoryScenarioCalls.h"
#include "story/StoryControlManager.h"
#include "story/StoryPlayerBuilder.h"
#include "support/EngineTest.h"
#include "support/TableFetcher.h"

namespace {

constexpr const char* kUrl = "https://bundles.test/c.chapter";

class BattleStoryScenarioCallsTest : public qvtest::EngineTest {
protected:
    BattleStoryScenarioCallsTest() {
        LoadEmptyScene();
        fetcher = std::make_shared<qvtest::TableFetcher>();
        parts = StoryPlayerBuilder::Build(world(), nullptr, fetcher, false);
        manager = world().CreateObject(BattleStoryScenarioCalls::kObjectName);
        BattleStoryScenarioCalls::Targets t;
        t.BattleStoryAction = [this] {
            ++handBacks;
            // resuming is true only while a test is inside ResumeOrGoOn, so a hand-back that runs
            // within that call is caught here.
            if (resuming) reentered = true;
        };
        t.SetIsSkipStory = [this](bool skip) {
            seen.push_back(std::string("skip ") + (skip ? "on" : "off"));
        };
        t.ResumeStory = [this] { seen.push_back("resume story"); };
        t.SetHowToBeAGodInfo = [this](const std::string& text) { seen.push_back("info " + text); };
        t.CountExp = [this](int from, int to) {
            seen.push_back("exp " + std::to_string(from) + "-" + std::to_string(to));
        };
        t.storyStepWaits = [this] { return stepWaits; };
        BattleStoryScenarioCalls::Register(player(), manager, std::move(t));
    }
    engine::ScenarioEngine& player() { return *parts.player.engine; }
    void Load(const std::string& text) {
        // The text is put under the URL before loading, and the fetcher answers from this table,
        // so the load is finished when LoadChapter returns.
        fetcher->files[kUrl] = text;
        auto op = player().LoadChapter(kUrl);
        ASSERT_TRUE(op->done && op->ok) << op->error;
    }

    std::shared_ptr<qvtest::TableFetcher> fetcher;
    StoryPlayerBuilder::Parts parts;
    engine::Object* manager = nullptr;
    int handBacks = 0;
    bool resuming = false, reentered = false;
    bool stepWaits = true;
    std::vector<std::string> seen;
};

TEST_F(BattleStoryScenarioCallsTest, OneHandBackARunAndOnlyWhileAStoryStepWaits) {
    Load(
        "*s\n@call SceneManager_BattleStory BattleStoryAction\n@call SceneManager_BattleStory "
        "BattleStoryAction\n"
        "@pause\n@call SceneManager_BattleStory BattleStoryAction\n@end\n"
        "*early\n@call SceneManager_BattleStory BattleStoryAction\n");
    player().Jump("s");
    EXPECT_EQ(handBacks, 0);  // taken now, run in the next frame
    stepFrames(1);
    EXPECT_EQ(handBacks, 1);
    EXPECT_TRUE(log().Contains("Scenario hand-back at line 3 ignored"));
    ASSERT_TRUE(player().isPaused());
    // Resuming begins a new run, so the call after the pause may hand back again and the count
    // goes from 1 to 2.
    player().Resume();
    stepFrames(1);
    EXPECT_EQ(handBacks, 2);

    // Content that reports while no story step waits (during the battle) is ignored.
    stepWaits = false;
    player().Jump("early");
    stepFrames(2);
    EXPECT_EQ(handBacks, 2);
    EXPECT_TRUE(log().Contains("Scenario hand-back at line 8 ignored"));
}

// The scene's resume step moves on only after the resume returns; a scenario that hands back at
// once must not run the step driver inside it.
TEST_F(BattleStoryScenarioCallsTest, AHandBackRightAfterAResumeWaitsForTheResumeToReturn) {
    Load("*s\n@pause\n@call SceneManager_BattleStory BattleStoryAction\n@end\n");
    player().Jump("s");
    resuming = true;
    EXPECT_TRUE(BattleStoryScenarioCalls::ResumeOrGoOn(*parts.driver, [] {}));
    resuming = false;
    stepFrames(1);
    EXPECT_EQ(handBacks, 1);
    EXPECT_FALSE(reentered);
}

TEST_F(BattleStoryScenarioCallsTest, TheOtherTargetsReadTheirCells) {
    Load(
        "*s\n@call SceneManager_BattleStory SetIsSkipStory TRUE\n@call SceneManager_BattleStory "
        "SetIsSkipStory\n"
        "@call SceneManager_BattleStory SetHowToBeAGodInfo Level_up_tips\n"
        "@call SceneManager_BattleStory CountExp 10 25\n@call SceneManager_BattleStory CountExp ten 25\n"
        "@call SceneManager_BattleStory ResumeStory\n@call SceneManager_BattleStory DoResultAction\n");
    player().Jump("s");
    // No frame is stepped before this check, since these targets run inside Jump, unlike the
    // hand-back. A missing cell reads as off, and "ten" is reported in the log and adds no entry.
    EXPECT_EQ(seen, (std::vector<std::string>{"skip on", "skip off", "info Level_up_tips", "exp 10-25",
                                              "resume story"}));
    EXPECT_TRUE(log().Contains("CountExp at line 6 wants two numbers"));
    EXPECT_TRUE(log().Contains("SceneManager_BattleStory.DoResultAction (line 8) is not allowed"));
}

TEST_F(BattleStoryScenarioCallsTest, AResumeThatResumesNothingGoesOnInTheNextFrame) {
    Load("*s\n@pause\nAfter.\n");
    int goOn = 0;
    // The chapter is loaded but not started, so there is no pause to resume: false comes back and
    // the callback is put off to the next frame, where it runs once.
    EXPECT_FALSE(BattleStoryScenarioCalls::ResumeOrGoOn(*parts.driver, [&] { ++goOn; }));
    EXPECT_EQ(goOn, 0);
    stepFrames(1);
    EXPECT_EQ(goOn, 1);
    stepFrames(3);
    EXPECT_EQ(goOn, 1);

    player().Jump("s");
    // Now there is a pause to leave; the callback stays unused and the scenario itself moves on to
    // its next line.
    EXPECT_TRUE(BattleStoryScenarioCalls::ResumeOrGoOn(*parts.driver, [&] { ++goOn; }));
    stepFrames(2);
    EXPECT_EQ(goOn, 1);
    EXPECT_EQ(player().currentLine(), "After.");
}

}  // namespace
