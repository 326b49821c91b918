#pragma once

namespace engine {
class Object;
class SceneManager;
class World;
}  // namespace engine
class EntertainmentSlotController;

// The amusement park "05.SceneEntertainment": the carousel of games, the balance panel, the lucky-spin
// wheel with its description and result panels, and the slot screen, with their manager.
class EntertainmentScene {
public:
    static constexpr const char* kSceneName = "05.SceneEntertainment";
    static constexpr int kBuildIndex = 5;
    static constexpr float kShowSeconds = 6.5f;  // the wheel's stop clip
    static constexpr const char* kCardsFile = "park/EntertainmentMainLobby.json";
    // The slot screen: three reels of three pictures a cell high, nine symbol pictures, five log rows.
    static constexpr int kReels = 3;
    static constexpr int kReelPictures = 3;
    static constexpr int kSymbolPictures = 9;
    static constexpr int kLogRows = 5;
    static constexpr float kCell = 200.f;
    static constexpr float kReelTop = 560.f;

    static void Register(engine::SceneManager& scenes);
    static void Build(engine::World& world);
    // The slot screen under panel, bound as the scene binds it; the park and the stand-alone slot
    // machine show the same one.
    static EntertainmentSlotController* BuildSlotScreen(engine::Object* panel);
};
