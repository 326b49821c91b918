#include "scenes/SlotMachineScene.h"

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/standins/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"
#include "park/SlotMachineManager.h"

void SlotMachineScene::Register(engine::SceneManager& scenes) {
    scenes.Register(kSceneName, kBuildIndex, [](engine::World& w) { Build(w); });
}

void SlotMachineScene::Build(engine::World& w) {
    engine::Object* cameraObject = w.CreateObject("Main Camera");
    cameraObject->setTag(engine::Camera::kMainCameraTag);
    cameraObject->AddComponent<engine::Camera>();
    engine::UiBuilder::CreateCanvas(w, kCanvasName);
    w.CreateObject("SlotMachineManager")->AddComponent<SlotMachineManager>();
}
