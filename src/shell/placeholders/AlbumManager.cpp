#include "shell/placeholders/AlbumManager.h"

#include <memory>

#include "shell/states/SceneStateController.h"
#include "shell/states/MainLobbyState.h"

void AlbumManager::BackToMainLobby() {
    if (sceneStateController == nullptr) return;
    sceneStateController->SetState(std::make_unique<MainLobbyState>(sceneStateController), SceneStateType::MainLobbyState);
}
