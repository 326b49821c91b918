#pragma once
#include <string>

namespace engine {
class ObjectTemplate;
class SceneManager;
class World;
}  // namespace engine

// The older turn-battle scene "95.SceneSemiBattle" with SemiBattleManager: the battle camera, the
// two spawn containers, the wave, round and speed labels with the speed button, the wave banner,
// the fighters' bar layer, the result canvas with the win and lose panel templates, and a fighter
// model for every model name. Registered by name and build index only: no state type or route
// leads here; a developer loads it and hands a BattleState its stage.
class SemiBattleScene {
public:
    static constexpr const char* kSceneName = "95.SceneSemiBattle";
    static constexpr int kBuildIndex = 95;
    static constexpr int kAchievements = 3;

    static void Register(engine::SceneManager& scenes);
    static void Build(engine::World& world);
    // The fighter model the scene gives a model name: the anchors, a tap collider, the bars,
    // the floating number, the aim marker and one strike.
    static engine::ObjectTemplate FighterModel(const std::string& name);
    // The result panel template ("Win" or "Lose"): rewards, texts, stars, achievements, the
    // experience bar and the buttons (again, close, and next after a win).
    static engine::ObjectTemplate ResultPanel(const std::string& name, bool win);
};
