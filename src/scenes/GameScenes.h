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
    // The developers' scene of screenshots and test components; no player reaches it.
    static constexpr const char* kDeveloperSceneName = "98.SceneDeveloper";
    static constexpr int kDeveloperSceneBuildIndex = 98;

    // withBootManager false leaves the boot manager out of the boot scene, for tests that drive the
    // shell themselves.
    static void RegisterAll(engine::World& world, bool withBootManager = true);
    static void BuildBootScene(engine::World& world, bool withBootManager = true);
    // A scene with a main camera and the base manager.
    static void BuildBaseScene(engine::World& world, const std::string& managerName);
    static void BuildDeveloperScene(engine::World& world);
};
