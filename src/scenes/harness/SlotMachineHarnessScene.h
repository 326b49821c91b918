#pragma once
#include <string>

#include "park/harness/IndependenceToolSettings.h"

namespace engine {
class World;
}  // namespace engine

// A developer build's variant of the stand-alone slot machine: the same scene with the log-in
// harness added, under a name of its own that no route of the game leads to. The app of a developer
// build can start it directly, without the login and lobby scenes.
class SlotMachineHarnessScene {
public:
    static constexpr const char* kSceneName = "28.SlotMachineHarness";
    static constexpr int kBuildIndex = 128;

    // The variant, its harness configured from settings. A non-empty serverUrl ("https://host:port")
    // takes the place of the login server and of both game-server entries, as the app's --server does.
    static void Register(engine::World& world, const IndependenceToolSettings& settings,
                         const std::string& serverUrl = "");
    static void Build(engine::World& world, const IndependenceToolSettings& settings,
                      const std::string& serverUrl);
    // The boot scene again, with the shell but without the boot road: it wakes the shell and loads
    // the variant at once.
    static void InstallStart(engine::World& world);
};
