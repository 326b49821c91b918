/*
 * Attaches a scene's manager to the shell, then prepares its camera and initialised flag when the
 * state begins.
 */
#include "shell/states/ISceneManager.h"

#include <stdexcept>

#include "engine/core/World.h"
#include "engine/standins/Camera.h"
#include "shell/loop/GameLoop.h"
#include "shell/states/SceneStateController.h"

void ISceneManager::OnCreate() {
    GameLoop* shell = GameLoop::Instance();
    if (shell == nullptr) {
        // Without a shell there is no controller to attach to.
        world().scenes().LoadScene(0);
        return;
    }
    sceneStateController = shell->sceneStateController();
    if (sceneStateController != nullptr) sceneStateController->InjectionSceneManager(this);
}

void ISceneManager::StateBegin() {
    cameraMain = engine::Ref<engine::Camera>(engine::Camera::main(world()));
    // Needs cameraMain from the line above. If it throws, the task is not started and isInitialize
    // stays false.
    SetCameraStack();
    StartTask(WaitForSceneInitialize());
}

engine::Task ISceneManager::WaitForSceneInitialize() {
    isInitialize = true;
    co_return;
}

void ISceneManager::SetCameraStack() {
    engine::Camera* main = cameraMain.get();
    // A scene without a main camera cannot begin.
    if (main == nullptr)
        throw std::runtime_error("scene " + world().scenes().activeScene().name + " has no main camera");
    // Without a controller there are no overlay cameras to stack.
    if (sceneStateController == nullptr) return;
    for (engine::Camera* overlay : sceneStateController->cameras()) main->AddToStack(overlay);
}
