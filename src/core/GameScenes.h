#pragma once
#include <string>

namespace engine {
class World;
}

// Registers every scene of the game with its builder, as the editor's build settings would:
// the boot scene at build index 0, then the named scenes, each with its manager.
class GameScenes {
public:
    static constexpr const char* kBootSceneName = "00.SceneBoot";

    static void RegisterAll(engine::World& world);
    static void BuildBootScene(engine::World& world);
    // A scene with a main camera and the base manager.
    static void BuildBaseScene(engine::World& world, const std::string& managerName);
};
