#include "story/StoryPlayerBuilder.h"

#include <memory>

#include "engine/core/World.h"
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
    world.BeginCreationBatch();
    Parts p;
    p.player = engine::ScenarioPlayerBuilder::Build(world, parent);
    p.player.engine->fetcher = std::make_shared<StoryHttpFetcher>(http);
    p.driver =
        world.CreateObject(StoryControlManager::kObjectName, parent)->AddComponent<StoryControlManager>();
    p.driver->scenarioEngine = p.player.engine;
    p.driver->backgroundTapReceiver = p.player.tapReceiver;
    if (withLoader) {
        engine::Object* loader = world.CreateObject("SampleChapter0", parent);
        p.loader = loader->AddComponent<SampleChapter0>();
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
