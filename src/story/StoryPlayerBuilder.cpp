/*
 * Creates the script player's objects and connects their references, and reads the chapter lists
 * for the loader. Both Build overloads end in the second, which takes the fetcher as a parameter;
 * the first only wraps the HTTP client in one. The loader gets its chapters separately:
 * ReadChapterLists must fill them before a chapter is requested, or the index check in
 * LoadChaptersAsync rejects it.
 */
#include "story/StoryPlayerBuilder.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileRead.h"
#include "engine/platform/Log.h"
#include "engine/scenario/ScenarioEngine.h"
#include "engine/scenario/ScenarioTapReceiver.h"
#include "engine/scenario/ScenarioView.h"
#include "story/NewStoryPlayerStarter.h"
#include "story/SampleChapter0.h"
#include "story/StoryControlManager.h"
#include "story/StoryHttpFetcher.h"

StoryPlayerBuilder::Parts StoryPlayerBuilder::Build(engine::World& world, engine::Object* parent,
                                                    Quorvale::HttpConnection::HttpConnection* http,
                                                    bool withLoader) {
    return Build(world, parent, std::make_shared<StoryHttpFetcher>(http), withLoader);
}

StoryPlayerBuilder::Parts StoryPlayerBuilder::Build(engine::World& world, engine::Object* parent,
                                                    std::shared_ptr<engine::ScenarioFetcher> fetcher,
                                                    bool withLoader) {
    // The wiring stays inside the batch because creation hooks depend on it:
    // StoryControlManager::OnCreate registers no scenario calls while its engine reference is
    // empty.
    world.BeginCreationBatch();
    Parts p;
    p.player = engine::ScenarioPlayerBuilder::Build(world, parent);
    p.player.engine->fetcher = std::move(fetcher);
    p.driver =
        world.CreateObject(StoryControlManager::kObjectName, parent)->AddComponent<StoryControlManager>();
    p.driver->scenarioEngine = p.player.engine;
    p.driver->backgroundTapReceiver = p.player.tapReceiver;
    if (withLoader) {
        engine::Object* loader = world.CreateObject("SampleChapter0", parent);
        p.loader = loader->AddComponent<SampleChapter0>();
        // The loader shares the engine and views of the player built above, so its close listener
        // opens the same main view and jumps in the same engine.
        p.loader->engine = p.player.engine;
        p.loader->title = p.player.title;
        p.loader->loadWait = p.player.loadWait;
        p.loader->mainGame = p.player.mainGame;
        p.starter =
            world.CreateObject("NewStoryPlayerStarter", parent)->AddComponent<NewStoryPlayerStarter>();
        p.starter->engine = p.player.engine;
        p.starter->loadOnCreation = true;
    }
    world.EndCreationBatch();
    return p;
}

bool StoryPlayerBuilder::ReadChapterLists(SampleChapter0& loader, const std::string& contentFile) {
    std::string text;
    const std::string path = engine::Application::ContentFile(contentFile);
    if (auto read = engine::FileRead::Whole(path, text); !read) {
        engine::Log::Error("StoryPlayerBuilder: cannot read " + path + ": " + read.reason);
        return false;
    }
    // With exceptions turned off, malformed text gives a discarded value. That is not an object,
    // so it fails in take with the same message as a wrong layout.
    auto json = nlohmann::json::parse(text, nullptr, false);
    // Both lists are read into locals first, so a failure in either leaves the loader's present
    // lists untouched.
    std::vector<std::string> urls, labels;
    auto take = [&](const char* key, std::vector<std::string>& out) {
        if (!json.is_object() || !json.contains(key) || !json[key].is_array()) return false;
        for (const auto& entry : json[key]) {
            // One entry that is not text rejects the whole list; skipping it would shift later
            // entries against the other list.
            if (!entry.is_string()) return false;
            out.push_back(entry.get<std::string>());
        }
        return true;
    };
    if (!take("chapterUrlList", urls) || !take("startLabel", labels)) {
        engine::Log::Error("StoryPlayerBuilder: " + path + " does not hold two lists of text");
        return false;
    }
    // The lengths are not compared here; LoadChaptersAsync checks its index against both lists.
    loader.chapterUrlList = std::move(urls);
    loader.startLabel = std::move(labels);
    return true;
}
