#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "shell/states/Story.h"
#include "wire/records/Code.h"

namespace engine {
class Camera;
}
class SceneStateController;

// Base of each scene's manager. When created it attaches itself to the shell's current state;
// with no shell loaded it loads the boot scene instead, so every start passes through it.
class ISceneManager : public engine::Component {
public:
    virtual void StateBegin();
    virtual void StateEnd() {}
    virtual void StateUpdate() {}
    bool GetIsInitialize() const { return isInitialize; }
    void SetStateController(SceneStateController* controller) { sceneStateController = controller; }
    // Frame-stepped: asks the TCP client to count waitAmount replies (and targetBundle, unless
    // None), then tests its flag once a second for at most its Timeout + 2 seconds. done, when
    // given, gets true once the replies came and false on the time-out, which is never a reply.
    engine::Task WaitForRespone(int16_t waitAmount, Tanglow::Common::Code targetBundle,
                                std::function<void(bool replied)> done = {});

    SceneStateController* sceneStateController = nullptr;
    bool isInitialize = false;
    engine::Ref<engine::Camera> cameraMain;
    Story flagStory;

protected:
    void OnCreate() override;
    // Sets isInitialize in its first step; scenes that need longer override it.
    virtual engine::Task WaitForSceneInitialize();
    void SetCameraStack();
};
