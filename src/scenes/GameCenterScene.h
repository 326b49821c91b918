#pragma once

namespace engine {
class ObjectTemplate;
class SceneManager;
class World;
}  // namespace engine

// The game-centre scene "96.SceneGameCenter": a carousel with a card per console, a way back to the
// lobby, and the manager with the console templates. Registered by name and build index only: no
// state type, route or button leads here.
class GameCenterScene {
public:
    static constexpr const char* kSceneName = "96.SceneGameCenter";
    static constexpr int kBuildIndex = 96;
    static constexpr int kWheelSectors = 8;

    static void Register(engine::SceneManager& scenes);
    static void Build(engine::World& world);
    // The consoles as the scene keeps them, each a full-screen canvas of its own.
    static engine::ObjectTemplate TurnTableTemplate();
    static engine::ObjectTemplate GuessPasswordTemplate();
};
