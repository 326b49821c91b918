/*
 * Lets the player tap a pet in the scene and see its prepared copy on a separate page. A task
 * started by Initialize watches the pointer each frame, casts a ray and matches the hit object's
 * name against the wandering system's list. ModelState closes that watch once a pet is chosen, and
 * Exit opens it again. The task runs on the host in mono but uses this object, so the destructor
 * stops it.
 */
#include "lobby/ModelDisplayManager.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/popups/PopupFacility.h"
#include "engine/standins/Camera.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TouchDetector.h"
#include "engine/ui/UiEventRouter.h"
#include "lobby/WanderingSystem.h"
#include "shell/widgets/QZVTouchManager.h"

using QZV_Script::QZVTouchManager;

ModelDisplayManager::ModelDisplayManager() : time01(0.1f) {}

ModelDisplayManager::~ModelDisplayManager() {
    // The task captures this display; the hub may outlive it.
    if (engine::Component* host = mono.get()) host->StopTask(selection_);
}

// May be called again: the earlier selection task is stopped before a new one starts, so two never
// watch the pointer at once. Set mono first, as nothing is set up without it.
void ModelDisplayManager::Initialize() {
    engine::Component* host = mono.get();
    if (host == nullptr) {
        engine::Log::Error(
            "ModelDisplayManager.Initialize: no host for the selection task; the display does not run");
        return;
    }
    engine::World& world = host->world();
    MainCam = engine::Camera::main(world);
    BtnEventAddListener(_ExitMD_Btn, [this] { Exit(); });
    touchDetector = &world.Service<engine::PopupFacility>().touchDetector();
    if (initialized_) host->StopTask(selection_);
    selection_ = host->StartTask(Selection());
    initialized_ = true;
}

engine::Task ModelDisplayManager::Selection() {
    for (;;) {
        // Fetched again on each pass, since host and camera may go away between frames.
        engine::Component* host = mono.get();
        engine::Camera* camera = MainCam.get();
        if (!ModelState && host != nullptr && camera != nullptr && _wanderingSystem != nullptr) {
            engine::World& world = host->world();
            const engine::Input& in = world.input();
            ray = camera->RayThroughScreen(in.pointerPosition());
            bool overUi = touchDetector != nullptr && touchDetector->IsOverUi();
            // The ray is cast last, only when the pointer is active and no UI is selected or under
            // it, so a press on a button does not also pick the pet behind it.
            if (world.Service<engine::UiEventRouter>().selectedObject() == nullptr && !overUi &&
                in.GetPointer() && engine::Physics::Raycast(ray, hit, kTapRayLength) &&
                hit.object != nullptr) {
                // The hit is valid for this frame only.
                std::string name = hit.object->name();
                const std::vector<std::string>& names = _wanderingSystem->PetModelName;
                if (std::find(names.begin(), names.end(), name) != names.end()) {
                    // Set before the wait, so the display already counts as busy during the time01
                    // delay.
                    ModelState = true;
                    co_await engine::WaitSeconds(time01);
                    DisplayModel(name);
                }
            }
        }
        // Outside the condition on purpose: without a wait on every pass the loop would never give
        // the frame back.
        co_await engine::NextFrame();
    }
}

// Hides all copies, then shows those whose name matches. Names and models pair up by index, up to
// the shorter list: with names cat, dog, cat and two models, "cat" shows just the first. An empty
// name leaves everything hidden.
void ModelDisplayManager::ShowOnly(const std::string& name) {
    if (_wanderingSystem == nullptr) return;
    const auto& models = _wanderingSystem->PetViewModel;
    const auto& names = _wanderingSystem->PetModelName;
    modelCount = static_cast<int32_t>(models.size());
    for (const auto& model : models) {
        if (engine::Object* o = model.get()) o->SetActive(false);
    }
    if (name.empty()) return;
    for (size_t i = 0; i < models.size() && i < names.size(); ++i) {
        if (names[i] != name) continue;
        if (engine::Object* o = models[i].get()) o->SetActive(true);
    }
}

// Leaves ModelState alone; Selection sets it beforehand. Without a viewer the page and the copy
// still appear.
void ModelDisplayManager::DisplayModel(const std::string& _hitName) {
    QZVTouchManager* viewer = QZVTouchManager::self;
    if (viewer != nullptr) viewer->StartDisplay();
    FadeInOut(_ModelDisplay_CG, true, 0.f, engine::Ease::Linear);
    ShowOnly(_hitName);
    if (viewer != nullptr) viewer->StartDisplay();
}

// Clearing ModelState is what lets Selection take the next tap.
void ModelDisplayManager::Exit() {
    FadeInOut(_ModelDisplay_CG, false, 0.f, engine::Ease::Linear);
    ModelState = false;
    HideModel();
    if (QZVTouchManager* viewer = QZVTouchManager::self) {
        viewer->ResetModel();
        viewer->EndDisplay();
    }
}

// Hides the copies but neither fades the page nor clears ModelState; Exit does both.
void ModelDisplayManager::HideModel() {
    if (QZVTouchManager* viewer = QZVTouchManager::self) viewer->EndDisplay();
    ShowOnly({});
}

// Without a host there is no router to ask, and the answer is false.
bool ModelDisplayManager::IsPointerOverUIObject(engine::Vector2 screenPosition) const {
    engine::Component* host = mono.get();
    if (host == nullptr) return false;
    return !host->world().Service<engine::UiEventRouter>().RaycastAll(screenPosition).empty();
}
