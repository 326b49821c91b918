/*
 * Creates the player's object tree and cross-links its components: the engine gets the layers, tap
 * receiver and line label, while the load-wait view and the receiver get the engine. The returned
 * pointers let the caller reach the parts without a search by name.
 */
#include "engine/scenario/ScenarioPlayerBuilder.h"

#include "engine/core/World.h"
#include "engine/scenario/ScenarioEngine.h"
#include "engine/scenario/ScenarioLayers.h"
#include "engine/scenario/ScenarioTapReceiver.h"
#include "engine/scenario/ScenarioView.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiRect.h"

namespace engine {

ScenarioPlayerBuilder::Parts ScenarioPlayerBuilder::Build(World& world, Object* parent,
                                                          const std::string& name) {
    Parts p;
    p.root = world.CreateObject(name, parent);
    p.root->AddComponent<UiRect>();
    p.root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    p.engine = p.root->AddComponent<ScenarioEngine>();

    p.layers = UiBuilder::CreateStretched(p.root, "Layers")->object()->AddComponent<ScenarioLayers>();
    p.engine->layers = p.layers;

    p.title = UiBuilder::CreateStretched(p.root, "Title")->object()->AddComponent<ScenarioView>();

    Object* loadWait = UiBuilder::CreateStretched(p.root, "LoadWait")->object();
    p.loadWait = loadWait->AddComponent<ScenarioView>();
    // OnFrame reads the engine and label only in chapter mode, so the title and main game views
    // are left without them.
    p.loadWait->engine = p.engine;
    p.loadWait->progressLabel = UiBuilder::CreateLabel(loadWait, "Progress", "", {0.f, 0.f}, {600.f, 80.f});

    Object* mainGame = UiBuilder::CreateStretched(p.root, "MainGame")->object();
    p.mainGame = mainGame->AddComponent<ScenarioView>();
    Object* tap = UiBuilder::CreateStretched(mainGame, "BackgroundTap")->object();
    // The clear image shows nothing but gives the receiver a graphic to catch presses with. It has
    // to exist before SetOn below, which looks it up on the same object.
    tap->AddComponent<Image>()->color = Color::clear();
    p.tapReceiver = tap->AddComponent<ScenarioTapReceiver>();
    p.tapReceiver->engine = p.engine;
    p.tapReceiver->SetOn(false);
    p.engine->tapReceiver = p.tapReceiver;
    Label* line = UiBuilder::CreateLabel(mainGame, "Line", "", {0.f, -700.f}, {1000.f, 300.f});
    // The label must not take raycasts, or a tap on the text would miss the background receiver.
    line->raycastTarget = false;
    p.engine->lineLabel = line;

    for (ScenarioView* view : {p.title, p.loadWait, p.mainGame}) view->object()->SetActive(false);
    return p;
}

}  // namespace engine
