#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/scenario/ScenarioEngine.h"
#include "engine/scenario/ScenarioLayers.h"
#include "engine/scenario/ScenarioView.h"
#include "net/http/HttpConnection.h"
#include "shell/loop/AssetBundleDownloader.h"
#include "story/NewSampleChapter.h"
#include "story/NewStoryPlayerStarter.h"
#include "story/SampleChapter0.h"
#include "story/StoryHttpFetcher.h"
#include "story/StoryPlayerBuilder.h"
#include "support/EngineTest.h"
#include "support/TableFetcher.h"

namespace {

constexpr const char* kFolder = "https://bundles.test/bundle/1.0.0/scenario/";
const std::string kChapterA = std::string(kFolder) + "Android/a.chapter";
const std::string kChapterB = std::string(kFolder) + "Android/b.chapter";

class ChapterLoaderTest : public qvtest::EngineTest {
protected:
    ChapterLoaderTest() {
        LoadEmptyScene();
        fetcher = std::make_shared<qvtest::TableFetcher>();
        parts = StoryPlayerBuilder::Build(world(), nullptr, fetcher, true);
        player().serverUrl = kFolder;
        player().cacheFolder = dataDir() + "/scenario";
        fetcher->files[kChapterA] =
            "@file asset files/a.asset\n@file movie files/a.mp4\n*1_1\nStory one.\n*1_2\nStory two.\n";
        fetcher->files[kChapterB] = "@file asset files/b.asset\n*2_1\nStory three.\n";
        for (const char* f : {"files/a.asset", "files/a.mp4", "files/b.asset"})
            fetcher->files[kFolder + std::string(f)] = "x";
        loader().chapterUrlList = {kChapterA, kChapterA, kChapterB};
        loader().startLabel = {"1_1", "1_2", "2_1"};
        loader().onLoadFailed.AddListener([this](const std::string& why) { failures.push_back(why); });
        loader().loadWait->onClose.AddSceneListener([this] { ++loadWaitCloses; });
        fetcher->asked.clear();  // the starter's engine load
    }
    engine::ScenarioEngine& player() { return *parts.player.engine; }
    SampleChapter0& loader() { return *parts.loader; }
    void Import() { player().settingData = {"sample", {"Back", "Text"}}; }
    void StartLoad(int index) { loader().StartTask(loader().LoadChaptersAsync(index)); }
    bool Playing(const std::string& label) {
        return stepUntil([&] { return player().isPlaying() && player().currentLabel() == label; });
    }

    std::shared_ptr<qvtest::TableFetcher> fetcher;
    StoryPlayerBuilder::Parts parts;
    std::vector<std::string> failures;
    int loadWaitCloses = 0;
};

TEST_F(ChapterLoaderTest, WithoutAnImportedSetItWaitsAndShowsNothing) {
    StartLoad(0);
    stepFrames(10);
    EXPECT_TRUE(fetcher->asked.empty());
    EXPECT_FALSE(parts.player.loadWait->isOpen());
    Import();
    ASSERT_TRUE(Playing("1_1"));
    EXPECT_EQ(fetcher->Count(kChapterA), 1);
    EXPECT_TRUE(parts.player.mainGame->isOpen());
    EXPECT_FALSE(parts.player.title->isOpen());
    EXPECT_EQ(player().currentLine(), "Story one.");
    EXPECT_EQ(parts.player.layers->layerNames(), (std::vector<std::string>{"Back", "Text"}));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Not Support Type"));
    EXPECT_TRUE(log().Contains("DownLoad Size = 0"));
}

TEST_F(ChapterLoaderTest, AChapterLoadedTwiceIsFetchedOnceAndShownTwice) {
    Import();
    StartLoad(0);
    ASSERT_TRUE(Playing("1_1"));
    StartLoad(1);
    ASSERT_TRUE(Playing("1_2"));
    EXPECT_EQ(fetcher->Count(kChapterA), 1);
    EXPECT_EQ(fetcher->Count(std::string(kFolder) + "files/a.asset"), 2);  // the download is asked again
    EXPECT_EQ(loadWaitCloses, 2);
    EXPECT_EQ(parts.player.layers->rebuildCount(), 2);
}

TEST_F(ChapterLoaderTest, TwoLoadsBeforeTheViewClosesJumpToTheSecondLabelOnly) {
    Import();
    fetcher->hold = true;
    StartLoad(0);
    StartLoad(2);
    stepFrames(2);
    fetcher->hold = false;
    fetcher->Release();
    ASSERT_TRUE(Playing("2_1"));
    stepFrames(10);
    EXPECT_EQ(player().currentLabel(), "2_1");
    EXPECT_EQ(player().runSerial(), 1u);  // one jump, not two
}

TEST_F(ChapterLoaderTest, ALoadThatCannotGoOnSaysSo) {
    Import();
    loader().chapterUrlList.push_back(std::string(kFolder) + "Android/missing.chapter");
    loader().startLabel.push_back("9_1");
    for (int index : {-1, 3, 4}) StartLoad(index);
    ASSERT_TRUE(stepUntil([&] { return failures.size() == 3; }));
    EXPECT_EQ(failures[0], "no chapter at index -1");
    EXPECT_NE(failures[1].find("missing.chapter did not load"), std::string::npos);
    EXPECT_EQ(failures[2], "no chapter at index 4");
    EXPECT_FALSE(parts.player.loadWait->isOpen());
    EXPECT_FALSE(player().isPlaying());
}

TEST_F(ChapterLoaderTest, TheSecondLoaderRunsTheSameTask) {
    Import();
    auto* second = world().CreateObject("NewSampleChapter")->AddComponent<NewSampleChapter>();
    second->engine = nullptr;  // found among the loaded objects
    second->title = parts.player.title;
    second->loadWait = parts.player.loadWait;
    second->mainGame = parts.player.mainGame;
    second->chapterUrlList = {kChapterB};
    second->startLabel = {"2_1"};
    second->DownLoadChpater(0);
    ASSERT_TRUE(Playing("2_1"));
    EXPECT_EQ(second->Engine(), &player());
}

TEST_F(ChapterLoaderTest, TheSceneListsComeFromContent) {
    SampleChapter0& l = loader();
    ASSERT_TRUE(StoryPlayerBuilder::ReadChapterLists(l));
    ASSERT_EQ(l.chapterUrlList.size(), l.startLabel.size());
    EXPECT_EQ(l.startLabel.front(), "100_1");
    EXPECT_FALSE(StoryPlayerBuilder::ReadChapterLists(l, "combat/none.json"));
}

// The starter's URL from the HTTP client and the bundle version, and its flags.
class StoryStarterTest : public qvtest::EngineTest {};

TEST_F(StoryStarterTest, ComposesTheScenarioUrlsAndLoadsOnlyWhenTold) {
    EXPECT_EQ(NewStoryPlayerStarter::ScenarioFolderUrl("https://b.test", "1.2.0"),
              "https://b.test/bundle/1.2.0/scenario/");
    EXPECT_EQ(NewStoryPlayerStarter::ChapterUrl("https://b.test", "1.2.0", "chapter_3_2.txt"),
              "https://b.test/bundle/1.2.0/scenario/Android/chapter_3_2.txt");

    LoadEmptyScene();
    world().BeginCreationBatch();
    auto* http =
        world().CreateObject("HttpConnection")->AddComponent<Quorvale::HttpConnection::HttpConnection>();
    http->Url_BundleServer = "https://b.test";
    world().CreateObject("Bundles")->AddComponent<QZVScript::AssetBundleDownloader>()->Bundle_Version =
        "2.0.1";
    world().EndCreationBatch();

    for (bool load : {false, true}) {
        auto fetcher = std::make_shared<qvtest::TableFetcher>();
        world().BeginCreationBatch();
        auto parts = StoryPlayerBuilder::Build(world(), nullptr, fetcher, true);
        parts.starter->loadOnCreation = load;
        world().EndCreationBatch();
        stepFrames(1);
        EXPECT_EQ(parts.starter->serverUrl(), "https://b.test/bundle/2.0.1/scenario/");
        EXPECT_EQ(parts.player.engine->serverUrl, parts.starter->serverUrl());
        EXPECT_EQ(fetcher->asked,
                  load ? std::vector<std::string>{"https://b.test/bundle/2.0.1/scenario/setting.txt"}
                       : std::vector<std::string>{});
        EXPECT_EQ(parts.starter->loadFailed, load);  // nothing serves the setting here
    }
}

TEST(StoryHttpFetcher, SplitsAUrlIntoServerAndPath) {
    const struct {
        const char* url;
        bool ok;
        const char* base;
        const char* path;
    } cases[] = {
        {"https://127.0.0.1:8443/bundle/1.0.0/scenario/a", true, "https://127.0.0.1:8443",
         "/bundle/1.0.0/scenario/a"},
        {"http://h", true, "http://h", "/"},
        {"no-scheme/x", false, "", ""},
        {"://h/x", false, "", ""},
        {"https:///x", false, "", ""},
    };
    for (const auto& c : cases) {
        std::string base, path;
        EXPECT_EQ(StoryHttpFetcher::SplitUrl(c.url, base, path), c.ok) << c.url;
        if (c.ok) {
            EXPECT_EQ(base, c.base);
            EXPECT_EQ(path, c.path);
        }
    }
}

}  // namespace
