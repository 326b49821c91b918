#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
class Toggle;
}  // namespace engine

// Developer check of toggles: each one shows its canvas group while on and hides it while off.
class TestToggle : public engine::Component {
public:
    engine::Ref<engine::Toggle> toggle;
    engine::Ref<engine::Toggle> toggle1;
    engine::Ref<engine::Toggle> toggle2;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::CanvasGroup> canvasGroup1;
    engine::Ref<engine::CanvasGroup> canvasGroup2;

protected:
    void OnFirstFrame() override;
};
