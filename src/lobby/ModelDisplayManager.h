#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector.h"
#include "engine/platform/Input.h"
#include "engine/standins/Physics.h"
#include "engine/tasks/Task.h"
#include "shell/ui/UIEventManager.h"

namespace engine {
class Button;
class Camera;
class CanvasGroup;
class TouchDetector;
}  // namespace engine
class WanderingSystem;

// The model display: a tap on a pet standing at a pet point shows its prepared copy on the model
// viewer's page until the exit button. Runs once Initialize() has started its selection task.
class ModelDisplayManager : public UIEventManager {
public:
    static constexpr float kTapRayLength = 100.f;

    ModelDisplayManager();
    ~ModelDisplayManager() override;

    void Initialize();
    void DisplayModel(const std::string& _hitName);
    void HideModel();
    bool IsPointerOverUIObject(engine::Vector2 screenPosition) const;

    // Whether Initialize() has started the display.
    bool initialized() const { return initialized_; }

    engine::Ref<engine::Component> mono;  // the hub, host of the selection task
    WanderingSystem* _wanderingSystem = nullptr;
    engine::TouchDetector* touchDetector = nullptr;
    engine::CanvasGroup* _ModelDisplay_CG = nullptr;
    engine::Button* _ExitMD_Btn = nullptr;
    bool ModelState = false;
    engine::Ray ray;
    engine::RaycastHit hit;
    engine::Input::Touch touch;  // nothing uses it
    engine::Ref<engine::Camera> MainCam;
    int32_t modelCount = 0;
    float time01;

private:
    engine::Task Selection();
    void Exit();
    void ShowOnly(const std::string& name);

    engine::TaskHandle selection_;
    bool initialized_ = false;
};
