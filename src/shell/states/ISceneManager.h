#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "shell/states/Story.h"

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
