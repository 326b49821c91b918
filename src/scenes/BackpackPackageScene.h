#pragma once

namespace engine {
class SceneManager;
class World;
}  // namespace engine

// The item scene of the older backpack design, "94.SceneBackpackPackage", with
// BackpackPackageManager: three pages of bag entries, their sort keys and the item detail.
// Registered by name and build index only: no state type, route or button leads here.
class BackpackPackageScene {
public:
    static constexpr const char* kSceneName = "94.SceneBackpackPackage";
    static constexpr int kBuildIndex = 94;

    static void Register(engine::SceneManager& scenes);
    static void Build(engine::World& world);
};
