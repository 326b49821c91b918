/*
 * Tests the story driver against a script player built without a shell, with chapter text served
 * from a map in memory. A test sets the current role with PlayAs(), loads a chapter with Load(),
 * then works the driver and reads the result from the player's parameters, its current line, the
 * tap receiver or the log. The current role is static state shared by all tests, so the fixture
 * resets it before and after each one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/store/Infoinspector.h"
#include "data/tables/DataBasePlayer.h"
#include "engine/core/World.h"
#include "engine/scenario/ScenarioEngine.h"
#include "engine/scenario/ScenarioTapReceiver.h"
#include "story/StoryControlManager.h"
#include "story/StoryPlayerBuilder.h"
#include "support/EngineTest.h"
#include "support/TableFetcher.h"

using engine::ScenarioCommand;

namespace {

constexpr const char* kUrl = "https://bundles.test/scenario/Android/c.chapter";
// The defaults differ from what Initialize writes for the role in the first test, so each change
// shows: false to true, Guest to Mira, EB to WG, 0 to 3.
constexpr const char* kTable =
    "@param flag1 bool false\n"
    "@param playerName text Guest\n"
    "@param CharacterName_Player text EB\n"
    "@param ethnicity_Number int 0\n";

class StoryDriverTest : public qvtest::EngineTest {
protected:
    StoryDriverTest() {
        LoadEmptyScene();
        fetcher = std::make_shared<qvtest::TableFetcher>();
        parts = StoryPlayerBuilder::Build(world(), nullptr, fetcher, false);
        Quorvale::Infoinspector::Reset();
    }
    ~StoryDriverTest() override { Quorvale::Infoinspector::Reset(); }

    engine::ScenarioEngine& player() { return *parts.player.engine; }
    StoryControlManager& driver() { return *parts.driver; }
    bool receiverOn() const { return parts.player.tapReceiver->isOn(); }
    void PlayAs(const std::string& name, Quorvale::Ethnicity ethnicity) {
        auto role = std::make_shared<Quorvale::DataBasePlayer>();
        role->Name = name;
        role->ethnicity = ethnicity;
        Quorvale::Infoinspector::SetCurrentPlayer(role);
    }
    // Returns void because the ASSERT macros need it. The text must be in the fetcher before
    // LoadChapter asks for the same URL.
    void Load(const std::string& text) {
        fetcher->files[kUrl] = text;
        auto op = player().LoadChapter(kUrl);
        ASSERT_TRUE(stepUntil([&] { return op->done; }));
        ASSERT_TRUE(op->ok) << op->error;
    }
    // The cells are object, method and value. An empty value adds no third cell at all, so the
    // call then has two cells rather than a blank one.
    static ScenarioCommand CallOf(const std::string& method, const std::string& value) {
        ScenarioCommand c;
        c.kind = ScenarioCommand::Kind::Call;
        c.cells = {StoryControlManager::kObjectName, method};
        if (!value.empty()) c.cells.push_back(value);
        return c;
    }

    std::shared_ptr<qvtest::TableFetcher> fetcher;
    StoryPlayerBuilder::Parts parts;
};

TEST_F(StoryDriverTest, InitializeWaitsForTheStoreThenSetsTheRoleInOneFrame) {
    PlayAs("Mira", Quorvale::Ethnicity::WG);
    driver().Initialize();
    // With no chapter loaded there is no parameter table, so however many frames pass, the write
    // stays pending and Get finds nothing.
    stepFrames(5);
    EXPECT_FALSE(player().parameters().Get("playerName"));

    // The table arrives with the chapter (loaded at once here); the next frame sets all four.
    fetcher->files[kUrl] = kTable;
    // Initialize is already waiting at this point. Loading fills the table with its defaults, and
    // the name is still Guest until the next frame lets the waiting write run.
    player().LoadChapter(kUrl);
    ASSERT_TRUE(player().parameters().isInitialized());
    EXPECT_EQ(player().parameters().GetText("playerName"), "Guest");
    stepFrames(1);
    EXPECT_EQ(player().parameters().GetText("flag1"), "true");
    EXPECT_EQ(player().parameters().GetText("playerName"), "Mira");
    EXPECT_EQ(player().parameters().GetText("CharacterName_Player"), "WG");
    EXPECT_EQ(std::get<int32_t>(*player().parameters().Get("ethnicity_Number")), 3);

    // A second visit writes the role that is current then.
    PlayAs("Oren", Quorvale::Ethnicity::AB);
    // The table exists now, so the values are written within the call; no frame is stepped before
    // they are read.
    driver().Initialize();
    EXPECT_EQ(player().parameters().GetText("playerName"), "Oren");
    EXPECT_EQ(player().parameters().GetText("CharacterName_Player"), "AB");
    EXPECT_EQ(player().parameters().GetText("ethnicity_Number"), "4");
}

TEST_F(StoryDriverTest, AParameterTheTableLacksIsNotCreated) {
    PlayAs("Mira", Quorvale::Ethnicity::EG);
    // Two of the four parameters are defined. The missing flag1 comes first in the log, yet the
    // name is still written, so one missing parameter does not stop the others.
    Load("@param playerName text Guest\n@param ethnicity_Number int 0\n");
    driver().Initialize();
    EXPECT_EQ(player().parameters().GetText("playerName"), "Mira");
    EXPECT_FALSE(player().parameters().Get("flag1"));
    EXPECT_FALSE(player().parameters().Get("CharacterName_Player"));
    EXPECT_TRUE(log().Contains("flag1 = "));
    EXPECT_TRUE(log().Contains("Scenario parameter flag1 is not defined; not set"));
}

TEST_F(StoryDriverTest, AChapterKeyAndAJumpStartThereWithTheReceiverOn) {
    Load("*3_1\nLevel one.\n*3_2\nLevel two.\n");
    // Setting the key only records and logs the label. The player moves and the receiver turns on
    // with JumpScenario.
    driver().SetChapterKey("3_2");
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "StartScenarioLabel = 3_2"));
    EXPECT_FALSE(receiverOn());
    driver().JumpScenario();
    EXPECT_EQ(player().currentLabel(), "3_2");
    EXPECT_EQ(player().currentLine(), "Level two.");
    EXPECT_TRUE(receiverOn());

    // A label the chapter lacks: the player logs it, the receiver is on all the same.
    driver().SetBackgroundTapReceiverEnable(false);
    // The receiver was turned off just above, so finding it on afterwards can only be the work of
    // this second jump.
    driver().SetChapterKey("9_9");
    driver().JumpScenario();
    EXPECT_TRUE(receiverOn());
    EXPECT_TRUE(log().Contains("Scenario label 9_9 is in no loaded chapter"));
}

TEST_F(StoryDriverTest, ResumeTurnsTheReceiverOnOnlyWhenItResumed) {
    // Jumping to the label runs straight into the pause, so the line after it shows only once the
    // story is resumed.
    Load("*a\n@pause\nAfter.\n");
    EXPECT_FALSE(driver().ResumeScenario());  // nothing played yet
    EXPECT_FALSE(receiverOn());
    player().Jump("a");
    ASSERT_TRUE(player().isPaused());
    EXPECT_TRUE(driver().ResumeScenario());
    EXPECT_TRUE(receiverOn());
    EXPECT_EQ(player().currentLine(), "After.");
    driver().SetBackgroundTapReceiverEnable(false);
    // The player now stands on a line and is not paused, so there is nothing to resume and the
    // receiver keeps the off state set just before.
    EXPECT_FALSE(driver().ResumeScenario());
    EXPECT_FALSE(receiverOn());
    driver().EndScenario();
    EXPECT_TRUE(player().isEndOrPause());
}

TEST_F(StoryDriverTest, TheReceiverCallReadsItsThirdCell) {
    // A missing cell means off, without a complaint. Case does not matter, and 1 and 0 count as
    // booleans; other text, such as yes or 2, is logged and turns the receiver off.
    const struct {
        const char* cell;
        bool on;
        bool logged;
    } cases[] = {{"", false, false},      {"true", true, false}, {"TRUE", true, false}, {"1", true, false},
                 {"False", false, false}, {"0", false, false},   {"yes", false, true},  {"2", false, true}};
    for (const auto& c : cases) {
        log().Clear();
        // Starts from the opposite of the expected state, so a call that did nothing would fail
        // the case.
        driver().SetBackgroundTapReceiverEnable(!c.on);
        EXPECT_TRUE(player().Call(CallOf("SetStoryBackgroundTapReceiverEnable", c.cell)));
        EXPECT_EQ(receiverOn(), c.on) << c.cell;
        EXPECT_EQ(log().Contains("is not a boolean"), c.logged) << c.cell;
    }
    EXPECT_TRUE(player().Call(CallOf("TestScenarioBegin", "")));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Begin Scenario"));
    EXPECT_FALSE(player().Call(CallOf("Initialize", "")));  // not a target
}

}  // namespace
