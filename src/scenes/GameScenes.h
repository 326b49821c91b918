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
    static constexpr const char* kLoginSceneName = "01.SceneLogin";
    static constexpr const char* kStartGameSceneName = "99.SceneStartGame";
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
    // The login scene: region, language, the account and guest logins, the registration fields,
    // the announcement panel, and in a test-server build the hidden developer panel.
    static void BuildLoginScene(engine::World& world);
    // The title scene: version, start animation, start button and the black cover.
    static void BuildStartGameScene(engine::World& world);
};
