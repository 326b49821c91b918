// Levels of every story type played through against the local game server: the sample chapters
// and their files come from its bundle folder, taps go through the UI driver, and a small step
// driver in the test stands where the story-battle scene's manager stands, with the battle's
// outcome chosen by the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/store/Infoinspector.h"
#include "data/tables/DataBasePlayer.h"
#include "engine/core/World.h"
#include "engine/http/HttpClient.h"
#include "engine/scenario/ScenarioEngine.h"
#include "engine/scenario/ScenarioTapReceiver.h"
#include "engine/scenario/ScenarioView.h"
#include "engine/ui/UiDriver.h"
#include "gameserver/LocalGameServer.h"
#include "net/http/HttpConnection.h"
#include "shell/loop/AssetBundleDownloader.h"
#include "story/BattleStoryScenarioCalls.h"
#include "story/NewStoryPlayerStarter.h"
#include "story/SampleChapter0.h"
#include "story/StoryControlManager.h"
#include "story/StoryPlayerBuilder.h"
#include "support/EngineTest.h"

namespace fs = std::filesystem;

namespace {

// Says which parts a level has and in what order; Begin turns it into a list of steps. Standby and
// OnlyFight have no story and share the default list, battle then result.
enum class StoryType { Standby, OnlyStory, Before, After, Both, OnlyFight };

// The scene manager's step driver as the story-battle scene runs it: 0 story, 1 battle, 2 result,
// 3 resume.
class StepDriver : public engine::Component {
public:
    StoryControlManager* driver = nullptr;
    SampleChapter0* loader = nullptr;
    // The steps of the current level, by the numbers above; next is the index of the one the
    // following BattleStoryAction call will run.
    std::vector<int> steps;
    size_t next = 0;
    // "2" is a win and "4" a loss. It stays empty until a battle ends, or until the result step of
    // a level that has only a story.
    std::string ResultState;
    std::string StoryName;
    StoryType type = StoryType::Standby;
    // True while a story or resume step is under way. The script calls read it through the
    // storyStepWaits target, and each BattleStoryAction clears it first.
    bool storyWaits = false;
    bool battleOn = false;
    // What happened, in order. The tests compare this list whole, so a step that runs twice or too
    // early shows up.
    std::vector<std::string> events;

    // Leaves type and StoryName alone, since Begin sets both, and keeps driver and loader, which
    // belong to the whole fixture.
    void Reset() {
        steps.clear();
        next = 0;
        ResultState.clear();
        storyWaits = battleOn = false;
        events.clear();
    }
    // Runs the first step at once. It does not rewind next or clear the events, so a test that
    // plays several levels calls Reset before each.
    void Begin(StoryType t, const std::string& storyName) {
        driver->Initialize();  // as the scene does once its episode has arrived
        type = t;
        StoryName = storyName;
        switch (t) {
            case StoryType::OnlyStory:
                steps = {0, 2};
                break;
            case StoryType::Before:
                steps = {0, 1, 2};
                break;
            case StoryType::After:
                steps = {1, 0, 2};
                break;
            case StoryType::Both:
                // The story pauses halfway for the battle, so step 3 resumes the same chapter
                // instead of loading it again with step 0.
                steps = {0, 1, 3, 2};
                break;
            default:
                steps = {1, 2};
                break;
        }
        BattleStoryAction();
    }
    // Runs one step and moves on. The end of a story part, the end of a battle and a failed load
    // all come back here. For Before, the calls run 0 (story), 1 (battle) and 2 (result) in turn.
    void BattleStoryAction() {
        storyWaits = false;
        // Checked before the step list, so a loss skips whatever is left: a Both level stands at
        // step 3 after its battle, and would otherwise resume the story.
        if (ResultState == "4") return Result();
        // One call too many is recorded rather than ignored, so that it breaks the comparison of
        // events.
        if (next >= steps.size()) {
            events.push_back("past the last step");
            return;
        }
        switch (steps[next]) {
            case 0: {
                events.push_back("story");
                storyWaits = true;
                // The position of the label in startLabel is also the chapter's index in the
                // loader's URL list. An unknown label gives -1, which the loader reports as a
                // failed load.
                auto it = std::find(loader->startLabel.begin(), loader->startLabel.end(), StoryName);
                int index =
                    it == loader->startLabel.end() ? -1 : static_cast<int>(it - loader->startLabel.begin());
                loader->StartTask(loader->LoadChaptersAsync(index));
                break;
            }
            case 1:
                events.push_back("battle");
                battleOn = true;
                break;
            case 2:
                Result();
                break;
            case 3:
                events.push_back("resume");
                // Set after the clearing at the top of this call, so the script's next call finds
                // a step that waits.
                storyWaits = true;
                BattleStoryScenarioCalls::ResumeOrGoOn(*driver, [this] { BattleStoryAction(); });
                break;
        }
        // Reached by every step in the list; the two early returns above leave next where it was.
        ++next;
    }
    void Result() {
        // A level without a battle has no EndBattle to set the outcome, so finishing its story
        // counts as a win.
        if (ResultState.empty() && type == StoryType::OnlyStory) ResultState = "2";
        events.push_back("result " + ResultState);
    }
    // The outcome has to be stored before BattleStoryAction runs, because that is where a loss is
    // told from a win.
    void EndBattle(bool won) {
        battleOn = false;
        ResultState = won ? "2" : "4";
        BattleStoryAction();
    }
};

class StoryRoadTest : public qvtest::EngineTest {
protected:
    // Builds the scene in the order its parts depend on each other: the server first, because its
    // port and certificate file are needed by the client; then the role, whose name the story
    // shows; then the HTTP objects; and last the story player, which is given the client.
    StoryRoadTest() {
        qvtools::LocalGameServer::Options options;
        options.bundleDir = fs::path(QV_BINARY_DIR) / "bundles";
        server_ = std::make_unique<qvtools::LocalGameServer>(options);
        std::string error;
        // ADD_FAILURE and not ASSERT, because the fatal macros return from the function and cannot
        // be used in a constructor.
        if (!server_->start(&error)) ADD_FAILURE() << "local game server: " << error;
        engine::HttpClient::SetExtraCaFile(server_->caFile().string());

        Quorvale::Infoinspector::Reset();
        auto role = std::make_shared<Quorvale::DataBasePlayer>();
        role->Name = "Mira";
        Quorvale::Infoinspector::SetCurrentPlayer(role);
        LoadEmptyScene();
        world().BeginCreationBatch();
        http_ =
            world().CreateObject("HttpConnection")->AddComponent<Quorvale::HttpConnection::HttpConnection>();
        // The server's port is known only once it has started. This address and the bundle version
        // below are both set before the creation batch ends.
        http_->Url_BundleServer = "https://127.0.0.1:" + std::to_string(server_->port());
        world().CreateObject("Bundles")->AddComponent<QZVScript::AssetBundleDownloader>()->Bundle_Version =
            "1.0.0";
        world().EndCreationBatch();

        world().BeginCreationBatch();
        parts_ = StoryPlayerBuilder::Build(world(), nullptr, http_, true);
        EXPECT_TRUE(StoryPlayerBuilder::ReadChapterLists(*parts_.loader));
        // The lists hold entries that still have to be turned into current URLs. A test that adds
        // a chapter of its own must convert its entry the same way.
        for (auto& entry : parts_.loader->chapterUrlList)
            entry = NewStoryPlayerStarter::CurrentChapterUrl(entry);
        engine::Object* manager = world().CreateObject(BattleStoryScenarioCalls::kObjectName);
        scene_ = manager->AddComponent<StepDriver>();
        scene_->driver = parts_.driver;
        scene_->loader = parts_.loader;
        BattleStoryScenarioCalls::Targets targets;
        // The lambdas copy the component pointer rather than capture the fixture; the component
        // belongs to the world, as the player that calls them does.
        targets.BattleStoryAction = [s = scene_] { s->BattleStoryAction(); };
        targets.storyStepWaits = [s = scene_] { return s->storyWaits; };
        BattleStoryScenarioCalls::Register(*parts_.player.engine, manager, std::move(targets));
        // Without this listener a level whose chapter cannot be loaded would stay in its story
        // step, as no script would run to move it on.
        parts_.loader->onLoadFailed.AddListener([s = scene_](const std::string&) { s->BattleStoryAction(); });
        world().EndCreationBatch();
        driver_ = std::make_unique<engine::UiDriver>(world());
    }
    // Runs before the base class destroys the world. The certificate file and the current role are
    // static, so both are cleared for the tests that follow.
    ~StoryRoadTest() override {
        server_->stop();
        engine::HttpClient::SetExtraCaFile("");
        Quorvale::Infoinspector::Reset();
    }

    engine::ScenarioEngine& player() { return *parts_.player.engine; }
    // Taps the story's background until the scene has n events (or the story shows nothing to tap).
    bool TapUntilEvents(size_t n) {
        std::vector<std::string> shown;
        // A bound on the taps, so a story that never reaches the event fails the test instead of
        // looping.
        for (int taps = 0; taps < 40; ++taps) {
            // Waits for either the events or a line to tap, since a chapter may still be loading.
            // The events are checked first below, so no tap is made once the goal is met.
            if (!stepUntil([&] { return scene_->events.size() >= n || player().isPlaying(); }, 600))
                return false;
            if (scene_->events.size() >= n) return true;
            // Noted before the tap replaces it, so the last entry is the final line that was on
            // show before the events came.
            lines.push_back(player().currentLine());
            if (!driver_->Press("ScenarioPlayer/MainGame/BackgroundTap")) return false;
            if (!stepUntil([&] { return !driver_->busy(); })) return false;
            // Gives the player a frame to act on the finished tap before its state is looked at
            // again.
            stepFrames(1);
        }
        return false;
    }
    std::vector<std::string> Paths() const {
        std::vector<std::string> out;
        for (const auto& r : server_->requests()) out.push_back(r.path);
        return out;
    }

    std::unique_ptr<qvtools::LocalGameServer> server_;
    Quorvale::HttpConnection::HttpConnection* http_ = nullptr;
    StoryPlayerBuilder::Parts parts_;
    StepDriver* scene_ = nullptr;
    std::unique_ptr<engine::UiDriver> driver_;
    std::vector<std::string> lines;
};

using Events = std::vector<std::string>;

TEST_F(StoryRoadTest, EveryStoryTypePlaysThrough) {
    // One row for each type that has a story. The levels run one after another on the same player,
    // so each also starts from the state the previous one left.
    const struct {
        StoryType type;
        const char* label;
        Events untilBattle;  // the events when the battle is on (none: no battle)
        Events all;
        const char* chapter;  // the chapter file fetched for this level
        const char* lastLine;
    } cases[] = {
        {StoryType::Before,
         "100_1",
         {"story", "battle"},
         {"story", "battle", "result 2"},
         "chapter_100_1.txt",
         "A wild pet blocks the path. Show it what your team can do!"},
        {StoryType::After,
         "0_3",
         {"battle"},
         {"battle", "story", "result 2"},
         "chapter_0_3.txt",
         "On the far bank, the ferryman tells of a cave in the hills."},
        {StoryType::Both,
         "1_1",
         {"story", "battle"},
         {"story", "battle", "resume", "result 2"},
         "chapter_1_1.txt",
         "The creatures scatter into the dark."},
        {StoryType::OnlyStory,
         "1_3",
         {},
         {"story", "result 2"},
         "chapter_1_3.txt",
         "\"Rest here tonight. The hills can wait until morning.\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        scene_->Reset();
        lines.clear();
        // The request count further down is for this level alone, so requests of earlier levels
        // must not be in it.
        server_->clearRequests();
        scene_->Begin(c.type, c.label);
        if (!c.untilBattle.empty()) {
            // For After the battle begins inside Begin, so its one event is already there and this
            // returns without a tap.
            ASSERT_TRUE(TapUntilEvents(c.untilBattle.size()));
            EXPECT_EQ(scene_->events, c.untilBattle);
            ASSERT_TRUE(scene_->battleOn);
            EXPECT_FALSE(parts_.player.tapReceiver->isOn());  // the battle's buttons take the presses
            stepFrames(30);                                   // nothing more happens while the battle runs
            EXPECT_EQ(scene_->events, c.untilBattle);
            if (c.type == StoryType::Both) {
                EXPECT_TRUE(player().isPaused());
            }
            scene_->EndBattle(true);
        }
        // Before has its result as soon as the battle is won, so nothing is tapped here and the
        // last line comes from the first part. After and Both still have story to tap through.
        ASSERT_TRUE(TapUntilEvents(c.all.size())) << ::testing::PrintToString(scene_->events);
        // Leaves time for a stray call to add an event, such as one past the last step, before the
        // lists are compared.
        stepFrames(3);
        EXPECT_EQ(scene_->events, c.all);
        EXPECT_FALSE(parts_.player.tapReceiver->isOn());  // and so do the result page's
        // Together with the next check this means ended: the first is also true of a paused story.
        EXPECT_TRUE(player().isEndOrPause());
        EXPECT_FALSE(player().isPaused());
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), c.lastLine);
        if (c.type == StoryType::Before) {
            EXPECT_EQ(lines.front(), "Welcome to Quorvale, Mira.");
        }
        auto paths = Paths();
        const std::string chapterPath = std::string("/bundle/1.0.0/scenario/Android/") + c.chapter;
        EXPECT_EQ(std::count(paths.begin(), paths.end(), chapterPath), 1);
    }
    // The setting once, each chapter once, and the files of the chapters held.
    EXPECT_TRUE(parts_.starter->serverUrl().ends_with("/bundle/1.0.0/scenario/"));
    EXPECT_FALSE(parts_.starter->loadFailed);
    EXPECT_EQ(player().settingData.importedScenarioSet, "quorvale-sample");
    EXPECT_TRUE(fs::exists(dataDir() + "/persistent/scenario/files/ch1_forest.asset"));
    EXPECT_TRUE(fs::exists(dataDir() + "/persistent/scenario/files/prologue_meadow.asset"));
    // Counted over the whole test: four levels, each with its own chapter file.
    EXPECT_EQ(player().chapterFetches(), 4);
}

TEST_F(StoryRoadTest, ALostBattleOfABothLevelNeverResumesTheStory) {
    scene_->Begin(StoryType::Both, "0_2");
    ASSERT_TRUE(TapUntilEvents(2));
    ASSERT_TRUE(player().isPaused());
    scene_->EndBattle(false);
    // Time enough for a resume to show itself, if the loss had not gone straight to the result.
    stepFrames(30);
    // The level's list is {0, 1, 3, 2}, and at the loss next is 2, the resume step. The events
    // show that it was passed over.
    EXPECT_EQ(scene_->events, (Events{"story", "battle", "result 4"}));
    EXPECT_TRUE(player().isPaused());
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "The river calms, and the ferryman waves his thanks."),
              lines.end());
    auto paths = Paths();
    for (const char* p :
         {"/bundle/1.0.0/scenario/setting.txt", "/bundle/1.0.0/scenario/Android/chapter_0_2.txt",
          "/bundle/1.0.0/scenario/files/ch0_riverbank.asset", "/bundle/1.0.0/scenario/files/ch0_ferry.asset"})
        EXPECT_NE(std::find(paths.begin(), paths.end(), p), paths.end()) << p;
}

TEST_F(StoryRoadTest, AStoryThatCannotLoadLetsTheSceneGoOn) {
    // Two ways to fail: a label that is in no list, so there is no index, and a listed label whose
    // chapter file cannot be fetched.
    const struct {
        const char* label;
        const char* entry;  // a chapter entry to point the label at; none: the label is unknown
        const char* logged;
    } cases[] = {
        {"7_7", nullptr, "no chapter at index -1"},
        {"8_1", "chapter_8_1.txt", "chapter_8_1.txt not loaded"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        scene_->Reset();
        if (c.entry) {
            // URL and label are added as a pair, because the position found in one list is used in
            // the other.
            parts_.loader->chapterUrlList.push_back(NewStoryPlayerStarter::CurrentChapterUrl(c.entry));
            parts_.loader->startLabel.push_back(c.label);
        }
        scene_->Begin(StoryType::Before, c.label);
        // No tapping, as there is no line to show; the failed load alone must bring the battle.
        ASSERT_TRUE(stepUntil([&] { return scene_->events.size() == 2; }));
        EXPECT_EQ(scene_->events, (Events{"story", "battle"}));
        EXPECT_TRUE(log().Contains(c.logged)) << log().Dump();
    }
}

}  // namespace
