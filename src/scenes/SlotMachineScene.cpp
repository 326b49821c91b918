/*
 * Sets up the stand-alone slot machine by placing the shared slot screen on a panel of its own
 * canvas and handing the screen's controller to an IndependenceSlot.
 */
#include "scenes/SlotMachineScene.h"

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/standins/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"
#include "park/IndependenceSlot.h"
#include "park/SlotMachineManager.h"
#include "scenes/EntertainmentScene.h"

void SlotMachineScene::Register(engine::SceneManager& scenes) {
    scenes.Register(kSceneName, kBuildIndex, [](engine::World& w) { Build(w); });
}

void SlotMachineScene::Build(engine::World& w) {
    engine::Object* cameraObject = w.CreateObject("Main Camera");
    cameraObject->setTag(engine::Camera::kMainCameraTag);
    cameraObject->AddComponent<engine::Camera>();
    engine::Object* canvas = engine::UiBuilder::CreateCanvas(w, kCanvasName)->object();
    w.CreateObject("SlotMachineManager")->AddComponent<SlotMachineManager>();
    engine::Object* panel =
        engine::UiBuilder::CreatePanel(canvas, "SlotMachine", {0.f, -60.f}, {1080.f, 1800.f});
    auto* slot = w.CreateObject("IndependenceSlot")->AddComponent<IndependenceSlot>();
    // The component is added first and gets its controller only here, once the whole screen has
    // been built, so slotController is not yet assigned while the component is being added.
    slot->slotController = EntertainmentScene::BuildSlotScreen(panel);
}
