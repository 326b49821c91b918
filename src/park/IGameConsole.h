#pragma once
#include "engine/core/Component.h"
#include "park/GameConsoleMode.h"

// Base of a game-centre console; its mode is set in the scene.
class IGameConsole : public engine::Component {
public:
    GameConsoleMode GetGameConsoleMode() const { return gameConsoleMode; }

    GameConsoleMode gameConsoleMode = GameConsoleMode::Default;

protected:
    void OnFirstFrame() override {}
    void OnFrame() override {}
};
