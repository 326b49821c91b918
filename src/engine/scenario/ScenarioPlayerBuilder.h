#pragma once
#include <string>

namespace engine {

class Object;
class ScenarioEngine;
class ScenarioLayers;
class ScenarioTapReceiver;
class ScenarioView;
class World;

// Builds the script player's objects, as its editor prefab would: a canvas "ScenarioPlayer" with
// the engine, and below it "Layers", the views "Title", "LoadWait" (label "Progress") and
// "MainGame" (the full-screen "BackgroundTap" with the tap receiver, and the label "Line"). The
// views start closed and the receiver off.
class ScenarioPlayerBuilder {
public:
    struct Parts {
        Object* root = nullptr;
        ScenarioEngine* engine = nullptr;
        ScenarioLayers* layers = nullptr;
        ScenarioView* title = nullptr;
        ScenarioView* loadWait = nullptr;
        ScenarioView* mainGame = nullptr;
        ScenarioTapReceiver* tapReceiver = nullptr;
    };
    static constexpr int kSortingOrder = 700;

    // Under parent, or at the root when none.
    static Parts Build(World& world, Object* parent = nullptr, const std::string& name = "ScenarioPlayer");
};

}  // namespace engine
