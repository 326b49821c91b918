#pragma once
#include <vector>

#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "park/GameConsoleMode.h"
#include "shell/states/ISceneManager.h"

class CarouselView;
class IGameConsole;

// The game-centre scene's manager: a carousel of local consoles, one of which it copies onto the
// scene on request. No state type or scene name leads to its scene.
class GameCenterManager : public ISceneManager {
public:
    void StateEnd() override {}
    void StateUpdate() override {}

    GameConsoleMode GetGameConsoleMode() const { return gameConsoleMode; }
    // Copies the mode's template at the top of the scene; the copy is not kept.
    void SetGameConsoleMode(GameConsoleMode value);
    // The scene's buttons: the carousel stops, then the same.
    void SetGameConsoleMode(int value);
    IGameConsole* GetCurrentGameConsole() const;
    void SetCurrentGameConsole(IGameConsole* input);
    void BackToMainLobby();

    engine::Ref<CarouselView> carouselView;
    // Indexed by GameConsoleMode; an entry without a builder has no console.
    std::vector<engine::ObjectTemplate> gameconsoleList;
    GameConsoleMode gameConsoleMode = GameConsoleMode::Default;
    engine::Ref<IGameConsole> currentConsole;
};
