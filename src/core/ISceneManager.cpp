/*
 * Connects a scene's manager to the shell's state controller and runs the base start-up. A scene
 * opened without a shell loads scene 0 instead.
 */
#include "core/ISceneManager.h"

#include "core/GameLoop.h"
#include "core/SceneStateController.h"
#include "engine/World.h"

void ISceneManager::OnCreate() {
    GameLoop* shell = world().FindObjectOfType<GameLoop>();
    if (shell == nullptr) {
        world().scenes().LoadScene(0);
        return;
    }
    sceneStateController = shell->sceneStateController();
    if (sceneStateController != nullptr) sceneStateController->InjectionSceneManager(this);
}

void ISceneManager::StateBegin() {
    SetCameraStack();
    StartTask(WaitForSceneInitialize());
}

engine::Task ISceneManager::WaitForSceneInitialize() {
    // The base has nothing to wait for, so it is ready at once.
    isInitialize = true;
    co_return;
}

void ISceneManager::SetCameraStack() {}
