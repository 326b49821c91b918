#pragma once

namespace engine {
class SceneManager;
class World;
}  // namespace engine

// The amusement park "05.SceneEntertainment": the carousel of games, the balance panel, the lucky-spin
// wheel with its description and result panels, and the slot machine's panel, with their manager.
class EntertainmentScene {
public:
    static constexpr const char* kSceneName = "05.SceneEntertainment";
    static constexpr int kBuildIndex = 5;
    static constexpr float kShowSeconds = 6.5f;  // the wheel's stop clip
    static constexpr const char* kCardsFile = "park/EntertainmentMainLobby.json";

    static void Register(engine::SceneManager& scenes);
    static void Build(engine::World& world);
};
