/*
 * Enters a new lobby state directly; without a state controller the request does nothing.
 */
#include "core/scenes/AlbumManager.h"

#include <memory>

#include "core/SceneStateController.h"
#include "core/scenes/MainLobbyState.h"

void AlbumManager::BackToMainLobby() {
    if (sceneStateController == nullptr) return;
    sceneStateController->SetState(std::make_unique<MainLobbyState>(sceneStateController), SceneStateType::MainLobbyState);
}
