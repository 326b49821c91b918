#include "shell/states/ISceneManager.h"

#include <stdexcept>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/standins/Camera.h"
#include "engine/tasks/Waits.h"
#include "net/tcp/TCPconnection.h"
#include "shell/loop/GameLoop.h"
#include "shell/states/SceneStateController.h"

void ISceneManager::OnCreate() {
    GameLoop* shell = GameLoop::Instance();
    if (shell == nullptr) {
        world().scenes().LoadScene(0);
        return;
    }
    sceneStateController = shell->sceneStateController();
    if (sceneStateController != nullptr) sceneStateController->InjectionSceneManager(this);
}

void ISceneManager::StateBegin() {
    cameraMain = engine::Ref<engine::Camera>(engine::Camera::main(world()));
    SetCameraStack();
    StartTask(WaitForSceneInitialize());
}

engine::Task ISceneManager::WaitForRespone(int16_t waitAmount, Tanglow::Common::Code targetBundle,
                                           std::function<void(bool replied)> done) {
    const int timeout = TCPconnection::Timeout;
    int counter = 0;
    TCPconnection::SetBundleAmount(waitAmount);
    TCPconnection::SetTargetBundle(targetBundle);
    TCPconnection::SetWaitRespone(true);
    while (TCPconnection::GetWaitRespone()) {
        // Unscaled: a battle's time scale must not stretch a network wait.
        co_await engine::WaitSecondsRealtime(1.0f);
        if (counter > timeout) {
            engine::Log::Warning("ISceneManager.WaitForRespone: no reply within " +
                                 std::to_string(timeout + 2) + " s; the wait ends as a failure");
            if (done) done(false);
            co_return;
        }
        ++counter;
    }
    if (done) done(true);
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
    if (sceneStateController == nullptr) return;
    for (engine::Camera* overlay : sceneStateController->cameras()) main->AddToStack(overlay);
}
