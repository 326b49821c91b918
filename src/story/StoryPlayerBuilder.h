#pragma once
#include <memory>
#include <string>

#include "engine/scenario/ScenarioPlayerBuilder.h"

namespace engine {
class Object;
class ScenarioFetcher;
class World;
}  // namespace engine
namespace Quorvale::HttpConnection {
class HttpConnection;
}
class NewStoryPlayerStarter;
class SampleChapter0;
class StoryControlManager;

// A script player wired for the game: its downloads through the HTTP client, the driver
// "StoryControlManager" beside it and, for a story scene, the chapter loader and the starter.
class StoryPlayerBuilder {
public:
    struct Parts {
        engine::ScenarioPlayerBuilder::Parts player;
        StoryControlManager* driver = nullptr;
        SampleChapter0* loader = nullptr;          // with a loader only
        NewStoryPlayerStarter* starter = nullptr;  // with a loader only
    };

    static Parts Build(engine::World& world, engine::Object* parent,
                       Quorvale::HttpConnection::HttpConnection* http, bool withLoader);
    static Parts Build(engine::World& world, engine::Object* parent,
                       std::shared_ptr<engine::ScenarioFetcher> fetcher, bool withLoader);

    // The scene's chapter list and start labels from a content file ("chapterUrlList" and
    // "startLabel", parallel lists of text). False, logged, when it cannot be read.
    static bool ReadChapterLists(SampleChapter0& loader,
                                 const std::string& contentFile = "combat/StoryChapters.json");
};
