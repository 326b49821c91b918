/*
 * Plays scenario chapters on a real player built into the test world, with a table of texts in
 * place of the network. A chapter is loaded by URL, a jump to a label starts it, and it runs on
 * until a line waits for a tap, a pause or the end. Calls in a chapter reach game objects through
 * registered pairs, and the files it names are downloaded into a cache folder. Loads and downloads
 * finish over later frames, so the tests step until they are done.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/scenario/ChapterParser.h"
#include "engine/scenario/ScenarioEngine.h"
#include "engine/scenario/ScenarioLayers.h"
#include "engine/scenario/ScenarioPlayerBuilder.h"
#include "engine/scenario/ScenarioStarter.h"
#include "engine/scenario/ScenarioTapReceiver.h"
#include "engine/scenario/ScenarioView.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiBuilder.h"
#include "support/TableFetcher.h"
#include "support/UiTest.h"

namespace fs = std::filesystem;
using engine::ScenarioCommand;
using engine::ScenarioEngine;

namespace {

// Ends with a slash because file names are appended to it as they are.
constexpr const char* kServer = "https://bundles.test/scenario/";

class ScenarioPlayerTest : public qvtest::UiTest {
protected:
    // Building inside one creation batch puts the whole player together before its creation ends.
    // The fetcher, server and cache folder are then replaced, so files land in the test's own data
    // folder.
    ScenarioPlayerTest() {
        world().BeginCreationBatch();
        parts = engine::ScenarioPlayerBuilder::Build(world());
        world().EndCreationBatch();
        fetcher = std::make_shared<qvtest::TableFetcher>();
        player().fetcher = fetcher;
        player().serverUrl = kServer;
        player().cacheFolder = dataDir() + "/cache";
    }
    ScenarioEngine& player() { return *parts.engine; }
    // Makes the fetcher answer this URL with the text. A URL without an entry gets a 404.
    void Hold(const std::string& url, const std::string& text) { fetcher->files[url] = text; }
    // Loads a chapter given as text and steps until it is held.
    void Load(const std::string& text, const std::string& url = "https://bundles.test/c.chapter") {
        Hold(url, text);
        auto op = player().LoadChapter(url);
        // A failed ASSERT leaves this helper alone, and the test that called it runs on.
        ASSERT_TRUE(stepUntil([&] { return op->done; }));
        ASSERT_TRUE(op->ok) << op->error;
    }
    void TapReceiverOn(bool on) { parts.tapReceiver->SetOn(on); }
    // The calls that reached a handler, in the order they were made, as in Step(1).
    std::vector<std::string> calls;
    // Permits one object and method pair, creating the object if the world has none of that name.
    // Cells count from the word after the command, so in "@call Scene Step 1" cell 2 is the
    // argument 1.
    void Allow(const std::string& objectName, const std::string& method) {
        engine::Object* o = world().Find(objectName);
        if (o == nullptr) o = world().CreateObject(objectName);
        // The method name is captured by value because the handler outlives this call.
        player().RegisterCall(o, method, [this, method](const ScenarioCommand& c) {
            calls.push_back(method + "(" + c.cell(2) + ")");
        });
    }

    engine::ScenarioPlayerBuilder::Parts parts;
    std::shared_ptr<qvtest::TableFetcher> fetcher;
};

// Two stretches split by a pause, each ending in a call, so the calls list shows how far play has
// come. A line after the end proves that play stops there, and the second label is for tests that
// jump elsewhere.
constexpr const char* kStory =
    "@param who text Guest\n"
    "*start\n"
    "Hello {who}.\n"
    "@call Scene Step 1\n"
    "@pause\n"
    "After the pause.\n"
    "@call Scene Step 2\n"
    "@end\n"
    "Never shown.\n"
    "*other\n"
    "Another label.\n";

TEST_F(ScenarioPlayerTest, TextWaitsForATapWhileTheReceiverIsOnThenPausesAndResumes) {
    Load(kStory);
    Allow("Scene", "Step");
    // Set after the load, so it replaces the chapter's default Guest.
    player().parameters().TrySet("who", std::string("Mira"));
    ASSERT_TRUE(player().Jump("start"));
    // The jump plays up to the first line before it returns, so no frame is needed here.
    EXPECT_EQ(player().currentLine(), "Hello Mira.");
    EXPECT_FALSE(player().isEndOrPause());

    // The receiver is off: the background takes no tap, at its place or anywhere.
    parts.mainGame->Open();
    EXPECT_FALSE(driver().Press("ScenarioPlayer/MainGame/BackgroundTap"));
    // Calls the handler directly as well, to show that the player itself ignores the tap and not
    // just the screen.
    player().OnBackgroundTap();
    stepFrames(1);
    EXPECT_EQ(player().currentLine(), "Hello Mira.");
    EXPECT_TRUE(calls.empty());

    EXPECT_NE(driver().Dump().find("MainGame/Line: Hello Mira."), std::string::npos) << driver().Dump();

    TapReceiverOn(true);
    Press("ScenarioPlayer/MainGame/BackgroundTap");
    // One tap leaves the line, runs the call behind it and stops at the pause, all without a
    // second tap.
    EXPECT_EQ(calls, std::vector<std::string>{"Step(1)"});
    EXPECT_TRUE(player().isPaused());
    EXPECT_TRUE(player().isEndOrPause());
    EXPECT_EQ(parts.engine->lineLabel->text, "");  // a pause shows no line and takes no tap
    EXPECT_FALSE(parts.tapReceiver->isOn());

    const uint64_t run = player().runSerial();
    ASSERT_TRUE(player().Resume());
    // Each start of play gets a higher serial, which tells a resumed run from the one before the
    // pause.
    EXPECT_GT(player().runSerial(), run);
    EXPECT_EQ(player().currentLine(), "After the pause.");
    EXPECT_FALSE(player().Resume());  // playing, not paused
    TapReceiverOn(true);
    Press("ScenarioPlayer/MainGame/BackgroundTap");
    EXPECT_EQ(calls, (std::vector<std::string>{"Step(1)", "Step(2)"}));
    EXPECT_TRUE(player().isEndOrPause());
    // At an end isEndOrPause is true and isPaused false. That is how the two are told apart, and
    // why Resume is refused below.
    EXPECT_FALSE(player().isPaused());
    EXPECT_EQ(player().currentLine(), "");
    EXPECT_FALSE(parts.tapReceiver->isOn());
    EXPECT_FALSE(player().Resume());  // ended
}

// While the receiver is off, the open story view leaves what lies below it to the player.
TEST_F(ScenarioPlayerTest, TheStoryViewCoversTheScreenOnlyWhileTheReceiverIsOn) {
    MakeCanvas("Battle", 0);
    int clicks = 0;
    auto* button =
        engine::UiBuilder::CreateButton(world().Find("Battle"), "Pause", "II", {0.f, 0.f}, {200.f, 200.f});
    button->onClick.AddListener([&] { ++clicks; });
    parts.mainGame->Open();
    Press("Battle/Pause");
    EXPECT_EQ(clicks, 1);
    TapReceiverOn(true);
    // The same press that worked above is now refused, because the story view lies over the
    // button.
    EXPECT_FALSE(driver().Press("Battle/Pause"));
    Settle();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScenarioPlayerTest, OnlyRegisteredPairsOfLiveObjectsAreCalled) {
    Load(
        "*s\n@call Scene Step a\n@call Scene Quit b\n@call Other Step c\n@call Gone Step d\n@call Scene Step "
        "e\n");
    Allow("Scene", "Step");
    Allow("Gone", "Step");
    // Destroyed after it was registered and with no frame in between, so the player has to see at
    // the call itself that the object is gone.
    world().Destroy(world().Find("Gone"));
    player().Jump("s");
    // A refused call is skipped and play goes on, which is why the last step still runs.
    EXPECT_EQ(calls, (std::vector<std::string>{"Step(a)", "Step(e)"}));
    EXPECT_TRUE(log().Contains("Scene.Quit (line 3) is not allowed"));
    EXPECT_TRUE(log().Contains("Other.Step (line 4) is not allowed"));
    EXPECT_TRUE(log().Contains("Gone.Step: no such object"));
    EXPECT_TRUE(player().isEndOrPause());  // the last line ends it
}

TEST_F(ScenarioPlayerTest, ACallThatJumpsOrResumesGoesOnWithoutNesting) {
    // Hop jumps away from inside its own call, so the line after it must not show. Play goes on at
    // b as far as the pause, and Again runs once the test resumes.
    Load("*a\n@call Scene Hop\nnot reached\n*b\n@call Scene Step b\n@pause\n@call Scene Again\nend of b\n");
    engine::Object* scene = world().CreateObject("Scene");
    int depth = 0, maxDepth = 0;
    // The depth is up while Hop runs, so a maximum above 1 would mean it was entered again before
    // it returned.
    player().RegisterCall(scene, "Hop", [&](const ScenarioCommand&) {
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        player().Jump("b");
        --depth;
    });
    // By the time this call runs the player is playing again, so there is no pause left to resume.
    player().RegisterCall(scene, "Again", [&](const ScenarioCommand&) { EXPECT_FALSE(player().Resume()); });
    Allow("Scene", "Step");
    player().Jump("a");
    EXPECT_EQ(calls, std::vector<std::string>{"Step(b)"});
    EXPECT_TRUE(player().isPaused());
    EXPECT_EQ(maxDepth, 1);
    player().Resume();
    EXPECT_EQ(player().currentLine(), "end of b");
}

TEST_F(ScenarioPlayerTest, AJumpToAMissingLabelPlaysNothing) {
    Load(kStory);
    player().startLabel = "nowhere";
    EXPECT_FALSE(player().JumpToStartLabel());
    EXPECT_TRUE(player().isEndOrPause());
    EXPECT_TRUE(log().Contains("Scenario label nowhere is in no loaded chapter"));
    // The latest chapter that holds a label wins.
    Load("*other\nFrom the second chapter.\n", "https://bundles.test/d.chapter");
    // Both chapters hold this label; the first would have given "Another label."
    player().Jump("other");
    EXPECT_EQ(player().currentLine(), "From the second chapter.");
}

TEST_F(ScenarioPlayerTest, AChapterIsFetchedOnceWhileLoadingAndOnceHeld) {
    const std::string url = "https://bundles.test/c.chapter";
    Hold(url, kStory);
    // Keeps answers back until Release, so the second load comes while the first is still under
    // way.
    fetcher->hold = true;
    auto first = player().LoadChapter(url);
    auto second = player().LoadChapter(url);
    // Both callers get the same operation, so either can wait on it.
    EXPECT_EQ(first, second);
    stepFrames(3);
    EXPECT_FALSE(first->done);
    fetcher->Release();
    ASSERT_TRUE(stepUntil([&] { return first->done; }));
    EXPECT_TRUE(first->ok);
    EXPECT_TRUE(player().HasChapter(url));
    EXPECT_TRUE(player().parameters().isInitialized());
    auto third = player().LoadChapter(url);
    // Already done with no frame stepped, since the chapter is held and needs no fetch.
    EXPECT_TRUE(third->done && third->ok);
    EXPECT_EQ(fetcher->Count(url), 1);
}

TEST_F(ScenarioPlayerTest, ChaptersThatFailAreRefusedAndLogged) {
    const struct {
        std::string url;
        std::string body;
        // When false, the URL is left out of the table and the fetch fails.
        bool served;
        const char* logged;
    } cases[] = {
        {"https://bundles.test/missing.chapter", "", false, "missing.chapter not loaded: 404"},
        {"https://bundles.test/big.chapter", std::string(engine::ChapterParser::kMaxChapterBytes + 1, '#'),
         true, "over the limit"},
        {"https://bundles.test/bad.chapter", "@goto 1\n", true, "refused: line 1: unknown statement"},
    };
    for (const auto& c : cases) {
        if (c.served) Hold(c.url, c.body);
        auto op = player().LoadChapter(c.url);
        ASSERT_TRUE(stepUntil([&] { return op->done; }));
        EXPECT_FALSE(op->ok);
        EXPECT_FALSE(player().HasChapter(c.url));
        EXPECT_TRUE(log().Contains(engine::LogLevel::Error, c.logged)) << log().Dump();
    }
    // Parameters are set up by a chapter that loads, and none of these did.
    EXPECT_FALSE(player().parameters().isInitialized());
}

TEST_F(ScenarioPlayerTest, AFetchWithoutAnAnswerEndsAtItsTimeLimit) {
    fetcher->hold = true;
    auto op = player().LoadChapter("https://bundles.test/silent.chapter");
    // With the limit at 30 s this stops at 29, and the next step of 1.1 s passes it by a tenth.
    stepSeconds(ScenarioEngine::kFetchTimeoutSeconds - 1.f);
    EXPECT_FALSE(op->done);
    stepSeconds(1.1);
    EXPECT_TRUE(op->done);
    EXPECT_FALSE(op->ok);
    EXPECT_TRUE(log().Contains("no answer within 30 s"));
    fetcher->Release();  // a late answer is dropped
    stepFrames(1);
    EXPECT_FALSE(player().HasChapter("https://bundles.test/silent.chapter"));
}

TEST_F(ScenarioPlayerTest, DownloadStoresSafeFilesInTheCacheOnly) {
    // Six files, of which two can be stored. The others climb out of the folder, name an absolute
    // path, exceed the size limit by one byte or are not on the server.
    Load(
        "@file asset img/a.png\n@file movie clip.mp4\n@file asset ../x\n@file asset /etc/x\n"
        "@file asset big.bin\n@file asset lost.png\n*s\nline\n");
    Hold(std::string(kServer) + "img/a.png", "picture");
    Hold(std::string(kServer) + "clip.mp4", "movie");
    Hold(std::string(kServer) + "big.bin", std::string(ScenarioEngine::kMaxFileBytes + 1, 'b'));
    // What a name that escapes would reach: the fetcher must never be asked for it.
    Hold(std::string(kServer) + "../x", "escaped");
    // Refused names are listed and counted in the total too. They drop out when the download
    // reaches them.
    EXPECT_EQ(player().FilesInUse().size(), 6u);

    player().DownloadAll();
    ASSERT_TRUE(stepUntil([&] { return !player().isDownloading(); }));
    EXPECT_EQ(player().downloadTotal(), 6);
    EXPECT_EQ(player().downloadedCount(), 2);
    std::ifstream in(dataDir() + "/cache/img/a.png");
    std::string stored;
    std::getline(in, stored);
    EXPECT_EQ(stored, "picture");
    EXPECT_TRUE(fs::exists(dataDir() + "/cache/clip.mp4"));
    EXPECT_FALSE(fs::exists(dataDir() + "/cache/big.bin"));
    // Where ../x would land, seen from the cache folder.
    EXPECT_FALSE(fs::exists(dataDir() + "/x"));
    EXPECT_EQ(fetcher->Count(std::string(kServer) + "../x"), 0);
    EXPECT_EQ(fetcher->Count(std::string(kServer) + "/etc/x"), 0);
    EXPECT_TRUE(log().Contains("Scenario file name refused: ../x"));
    EXPECT_TRUE(log().Contains("Scenario file name refused: /etc/x"));
    EXPECT_TRUE(log().Contains("Scenario file big.bin not downloaded"));
    EXPECT_TRUE(log().Contains("Scenario file lost.png not downloaded: 404"));
}

TEST_F(ScenarioPlayerTest, ADownloadStopsTakingFilesAtItsTotalLimit) {
    // The number of files of the largest size that fit the total limit. The loop runs to fit
    // inclusive and so makes one file too many.
    const int fit = static_cast<int>(ScenarioEngine::kMaxDownloadBytes / ScenarioEngine::kMaxFileBytes);
    std::string chapter;
    for (int i = 0; i <= fit; ++i) {
        chapter += "@file asset f" + std::to_string(i) + "\n";
        Hold(std::string(kServer) + "f" + std::to_string(i), std::string(ScenarioEngine::kMaxFileBytes, 'f'));
    }
    // A single byte placed after the file that breaks the limit: it is not taken either, as the
    // download ends there.
    Load(chapter + "@file asset small\n");
    Hold(std::string(kServer) + "small", "s");
    player().DownloadAll();
    ASSERT_TRUE(stepUntil([&] { return !player().isDownloading(); }));
    EXPECT_EQ(player().downloadedCount(), fit);
    EXPECT_FALSE(fs::exists(dataDir() + "/cache/f" + std::to_string(fit)));
    EXPECT_FALSE(fs::exists(dataDir() + "/cache/small"));
    EXPECT_TRUE(log().Contains("the download is over"));
}

TEST_F(ScenarioPlayerTest, ASecondDownloadLeavesAFileInFlightToTheFirst) {
    Load("@file asset a.png\n@file asset b.png\n*s\nline\n");
    Hold(std::string(kServer) + "a.png", "a");
    Hold(std::string(kServer) + "b.png", "b");
    fetcher->hold = true;
    player().DownloadAll();
    // Starts while the first download still waits for its answers.
    player().DownloadAll();
    stepFrames(2);
    // Turned off before the release, so that requests made from here on are not held back.
    fetcher->hold = false;
    fetcher->Release();
    ASSERT_TRUE(stepUntil([&] { return !player().isDownloading(); }));
    EXPECT_EQ(fetcher->Count(std::string(kServer) + "a.png"), 1);
    EXPECT_EQ(fetcher->Count(std::string(kServer) + "b.png"), 1);
    EXPECT_TRUE(fs::exists(dataDir() + "/cache/b.png"));
    // Once nothing is in flight, a download asks again.
    player().DownloadAll();
    ASSERT_TRUE(stepUntil([&] { return !player().isDownloading(); }));
    // A file already in the cache is fetched again, so the cache does not spare a request.
    EXPECT_EQ(fetcher->Count(std::string(kServer) + "a.png"), 2);
}

TEST_F(ScenarioPlayerTest, ALoadOnAnInactivePlayerFailsAtOnce) {
    // With the root off the load cannot run over frames, so the operation has to come back already
    // done and failed.
    parts.root->SetActive(false);
    auto op = player().LoadChapter("https://bundles.test/c.chapter");
    EXPECT_TRUE(op->done);
    EXPECT_FALSE(op->ok);
}

TEST_F(ScenarioPlayerTest, TheLoadWaitViewInChapterModeClosesWhenTheDownloadEnds) {
    Load("@file asset a.png\n*s\nline\n");
    Hold(std::string(kServer) + "a.png", "x");
    int closes = 0;
    parts.loadWait->onClose.AddListener([&] { ++closes; });
    fetcher->hold = true;
    player().DownloadAll();
    // Opened while the file is still held back, so the label shows none of one file. The test does
    // not close the view itself: the end of the download must do it.
    parts.loadWait->OpenChapterMode();
    stepFrames(3);
    EXPECT_TRUE(parts.loadWait->isOpen());
    EXPECT_EQ(parts.loadWait->progressLabel->text, "0/1");
    fetcher->Release();
    ASSERT_TRUE(stepUntil([&] { return !parts.loadWait->isOpen(); }));
    EXPECT_EQ(closes, 1);
    // A plain open stays open.
    parts.loadWait->Open();
    stepFrames(2);
    EXPECT_TRUE(parts.loadWait->isOpen());
}

TEST_F(ScenarioPlayerTest, EngineLoadReadsTheSettingOrReportsTheFailure) {
    auto* starter = world().CreateObject("Starter")->AddComponent<engine::ScenarioStarter>();
    starter->engine = parts.engine;
    // The engine is assigned first because the address is passed on to it.
    starter->SetServerUrl("https://other.test/scenario/");
    EXPECT_EQ(player().serverUrl, "https://other.test/scenario/");
    // Holds a comment line, a CRLF ending and an empty layer name. The set must come out as sample
    // without the carriage return, and the empty layer must be dropped.
    Hold("https://other.test/scenario/setting.txt", "# set\nset sample\r\nlayers Back,,Front\n");
    starter->LoadEngine();
    ASSERT_TRUE(stepUntil([&] { return player().settingData.hasImportedSet(); }));
    EXPECT_EQ(player().settingData.importedScenarioSet, "sample");
    EXPECT_EQ(player().settingData.layerSetting, (std::vector<std::string>{"Back", "Front"}));
    EXPECT_FALSE(starter->loadFailed);
    parts.layers->Rebuild(player().settingData.layerSetting);
    // The second rebuild must replace the layers and not add to them. The frame after it lets the
    // old ones be freed before the children are counted.
    parts.layers->Rebuild(player().settingData.layerSetting);
    stepFrames(1);
    EXPECT_EQ(parts.layers->layerNames(), (std::vector<std::string>{"Back", "Front"}));
    EXPECT_EQ(parts.layers->object()->childCount(), 2);

    // A null body means that nothing is served, which gives the 404.
    const struct {
        const char* body;
        const char* why;
    } failures[] = {
        {nullptr, "404"}, {"layers A\n", "no scenario set"}, {"delete everything\n", "unknown setting line"}};
    for (const auto& f : failures) {
        fetcher->files.erase("https://other.test/scenario/setting.txt");
        if (f.body) Hold("https://other.test/scenario/setting.txt", f.body);
        // Reset each round, or the wait below would end at once on the failure of the round
        // before.
        starter->loadFailed = false;
        starter->LoadEngine();
        ASSERT_TRUE(stepUntil([&] { return starter->loadFailed; })) << f.why;
        EXPECT_TRUE(log().Contains(std::string("Scenario engine load failed: ") + f.why));
    }
}

TEST_F(ScenarioPlayerTest, AStarterLoadsOnCreationOnlyWhenTold) {
    for (bool load : {false, true}) {
        // The fields are set inside the batch, so they are in place when creation ends and the
        // starter decides whether to load.
        world().BeginCreationBatch();
        auto* starter = world().CreateObject("Starter")->AddComponent<engine::ScenarioStarter>();
        starter->engine = parts.engine;
        starter->loadOnCreation = load;
        world().EndCreationBatch();
        stepFrames(1);
        // The list of requests spans both rounds: it is still empty after the first, so the one
        // request in the second belongs to the starter told to load.
        EXPECT_EQ(fetcher->asked.size(), load ? 1u : 0u);
        EXPECT_EQ(starter->loadFailed, load);  // nothing is served
    }
}

}  // namespace
