#pragma once

namespace engine {
class SceneManager;
class World;
}  // namespace engine

// The pet scene of the older backpack design, "93.SceneBackpackPets", with BackPackPetsManager:
// a grid of pet buttons, the sort keys, the pet info pages and the older pet detail. Registered
// by name and build index only: no state type, route or button leads here.
class BackpackPetsScene {
public:
    static constexpr const char* kSceneName = "93.SceneBackpackPets";
    static constexpr int kBuildIndex = 93;
    static constexpr int kDetailPages = 2;
    static constexpr int kEquipSlots = 4;
    static constexpr int kSkillSlots = 3;

    static void Register(engine::SceneManager& scenes);
    static void Build(engine::World& world);
};
