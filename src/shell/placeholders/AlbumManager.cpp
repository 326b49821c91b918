/*
 * Hands the scene-state machine a new lobby state, built on that same controller; without a
 * controller the call does nothing.
 */
#include "shell/placeholders/AlbumManager.h"

#include <memory>

#include "shell/states/MainLobbyState.h"
#include "shell/states/SceneStateController.h"

void AlbumManager::BackToMainLobby() {
    if (sceneStateController == nullptr) return;
    sceneStateController->SetState(std::make_unique<MainLobbyState>(sceneStateController),
                                   SceneStateType::MainLobbyState);
}
