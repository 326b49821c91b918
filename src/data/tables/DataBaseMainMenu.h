#pragma once
#include <array>
#include <cstddef>
#include <string>

#include "data/records/MainMenuViewData.h"

class SceneStateController;

// The main-menu table: six buttons. Nothing reads it, so no content file fills it.
class DataBaseMainMenu {
public:
    static constexpr size_t kButtonCount = 6;

    SceneStateController* sceneStateController = nullptr;
    std::string ID;
    std::array<MainMenuViewData, kButtonCount> mainMenuViewDatas;
};
