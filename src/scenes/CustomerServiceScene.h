#pragma once

namespace engine {
class SceneManager;
class World;
}  // namespace engine

// The customer-service scene "97.SceneCustomerService": a row of tabs over one page each and a
// button back to the lobby, with its manager. Registered by name and build index only: no state
// type, route or button leads here.
class CustomerServiceScene {
public:
    static constexpr const char* kSceneName = "97.SceneCustomerService";
    static constexpr int kBuildIndex = 97;
    static constexpr int kPages = 3;

    static void Register(engine::SceneManager& scenes);
    static void Build(engine::World& world);
};
