#pragma once
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/tweens/Easing.h"
#include "engine/tweens/TweenSequence.h"

namespace engine {
class Button;
class CanvasGroup;
class InputField;
class Object;
}  // namespace engine

// Shows and hides panels (canvas groups) with fades, optionally growing from or shrinking to a
// quarter of their size, and wires a button's or input field's one code listener. A plain object:
// each scene or panel that fades makes its own, or is handed the lobby hub's.
//
// A fade sets the group's raycast blocking when its opacity tween starts (the first tween step),
// so a panel fading out stops taking presses at once and one fading in takes them from its first
// frame; the interactable flag is never touched. A new fade does not stop one still running.
class UIEventManager {
public:
    UIEventManager();
    virtual ~UIEventManager() = default;

    void FadeInOut(engine::CanvasGroup* _cg, bool _state, float _fadeTime, engine::Ease _ease);
    void FadeInOut_Scale(engine::CanvasGroup* _cg, bool _state, float _fadeTime, engine::Ease _ease);
    // Removes the listeners code added (the scene's stay), then adds one running the action.
    void BtnEventAddListener(engine::Button* _btn, std::function<void()> _action);
    void InputFieldValueChangeEventAddListener(engine::InputField* _inputField,
                                               std::function<void(const std::string&)> _action);
    void InputFieldEndEditEventAddListener(engine::InputField* _inputField,
                                           std::function<void(const std::string&)> _action);

    engine::TweenSequence fadetween;
    engine::TweenSequence fadetweenSc;
    engine::Ref<engine::Object> _trans;
    engine::Vector3 _vectZero;

private:
    engine::Tween OpacityTween(engine::CanvasGroup* group, bool state, float seconds, engine::Ease ease);
};
