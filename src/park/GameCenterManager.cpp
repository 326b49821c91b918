/*
 * Copies a console template onto the scene and leads back to the lobby. The int overload stops the
 * carousel and passes on to the enum overload, which checks the mode against the list. The current
 * console is whatever SetCurrentGameConsole was last given; copying a template does not set it.
 */
#include "park/GameCenterManager.h"

#include <memory>
#include <string>

#include "engine/platform/Log.h"
#include "park/IGameConsole.h"
#include "shell/states/MainLobbyState.h"
#include "shell/states/SceneStateController.h"
#include "shell/widgets/CarouselView.h"

void GameCenterManager::SetGameConsoleMode(GameConsoleMode value) {
    gameConsoleMode = value;
    const int index = static_cast<int>(value);
    // With three templates, indexes 0 to 2 pass the range check and 3 is logged and refused. An
    // entry that is not valid is refused too.
    if (index < 0 || index >= static_cast<int>(gameconsoleList.size()) ||
        !gameconsoleList[static_cast<size_t>(index)].valid()) {
        engine::Log::Error("GameCenterManager.SetGameConsoleMode: no console template for mode " +
                           std::to_string(index));
        return;
    }
    gameconsoleList[static_cast<size_t>(index)].Instantiate(world());
}

void GameCenterManager::SetGameConsoleMode(int value) {
    if (CarouselView* carousel = carouselView.get()) carousel->SetEnabled(false);
    // The cast accepts any int, so the range check is left to the enum overload.
    SetGameConsoleMode(static_cast<GameConsoleMode>(value));
}

IGameConsole* GameCenterManager::GetCurrentGameConsole() const { return currentConsole.get(); }

void GameCenterManager::SetCurrentGameConsole(IGameConsole* input) { currentConsole = input; }

void GameCenterManager::BackToMainLobby() {
    if (sceneStateController == nullptr) return;
    sceneStateController->SetState(std::make_unique<MainLobbyState>(sceneStateController),
                                   SceneStateType::MainLobbyState);
}
