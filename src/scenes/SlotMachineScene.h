#pragma once

namespace engine {
class SceneManager;
class World;
}  // namespace engine

// The stand-alone slot machine "28.SlotMachine", which the news panel's event button leads to: the
// slot screen with its own balance labels and its manager. It never carries the log-in harness.
class SlotMachineScene {
public:
    static constexpr const char* kSceneName = "28.SlotMachine";
    static constexpr int kBuildIndex = 28;
    static constexpr const char* kCanvasName = "SlotMachineCanvas";

    static void Register(engine::SceneManager& scenes);
    static void Build(engine::World& world);
};
