#pragma once

namespace engine {
class World;
}

// The main lobby scene "03.SceneMainLobby": the camera with its lobby and farm poses, the watch
// hub with the player bar and the panels' roots and buttons, the farm with its plots, the seed
// bag with its row template and the waterer, and the lobby's scene manager wired to all of them.
class MainLobbyScene {
public:
    static constexpr int kFarmPlots = 20;      // the store's FarmLimit records per role
    static constexpr int kSignCells = 31;      // the longest month
    static constexpr int kNewsDateDigits = 8;  // yyyyMMdd

    static void Build(engine::World& world);
};
