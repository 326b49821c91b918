#pragma once
#include <functional>

#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
class Object;
}  // namespace engine

// One button of a multi-button cell, as the scene sets it up.
struct BtnGroup {
    engine::Ref<engine::Object> objBtn;
    engine::Ref<engine::CanvasGroup> canvasGroupPressed;  // opacity 1 while pressed
    engine::Ref<engine::CanvasGroup> canvasGroupSoldOut;  // opacity 1 when not interactable
    bool isInteractable = true;
    std::function<void()> SelectEvent;        // a tap
    std::function<void()> PetInfoFrameEvent;  // a hold
};
