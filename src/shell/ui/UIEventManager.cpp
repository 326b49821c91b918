/*
 * Builds the fade and scale tweens for panels and binds single actions to buttons and input
 * fields. Both fades get their opacity part from OpacityTween and keep the resulting sequence in a
 * member, which the next fade of that kind overwrites. A null target is logged and otherwise
 * ignored.
 */
#include "shell/ui/UIEventManager.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"

UIEventManager::UIEventManager() : _vectZero{0.25f, 0.25f, 0.25f} {}

engine::Tween UIEventManager::OpacityTween(engine::CanvasGroup* group, bool state, float seconds,
                                           engine::Ease ease) {
    // The start callback runs later, when the group may be gone; the reference then gives null and
    // nothing is set.
    engine::Ref<engine::CanvasGroup> ref(group);
    return engine::Tweens::Fade(group, state ? 1.f : 0.f, seconds).SetEase(ease).OnStart([ref, state] {
        if (engine::CanvasGroup* g = ref.get()) g->blocksRaycasts = state;
    });
}

void UIEventManager::FadeInOut(engine::CanvasGroup* _cg, bool _state, float _fadeTime, engine::Ease _ease) {
    if (_cg == nullptr) {
        engine::Log::Error("FadeInOut: no canvas group");
        return;
    }
    fadetween = engine::Tweens::Sequence();
    fadetween.Append(OpacityTween(_cg, _state, _fadeTime, _ease));
}

void UIEventManager::FadeInOut_Scale(engine::CanvasGroup* _cg, bool _state, float _fadeTime,
                                     engine::Ease _ease) {
    if (_cg == nullptr) {
        engine::Log::Error("FadeInOut_Scale: no canvas group");
        return;
    }
    engine::Object* trans = _cg->object();
    _trans = engine::Ref<engine::Object>(trans);
    // The starting scale is set at once, whatever the panel's scale was. Showing goes from 0.25 to
    // 1 and hiding from 1 to 0.25.
    trans->localScale = _state ? _vectZero : engine::Vector3::one();
    fadetweenSc = engine::Tweens::Sequence();
    fadetweenSc.Append(OpacityTween(_cg, _state, _fadeTime, _ease));
    // Join runs the scaling alongside the opacity tween, with the same length and easing, so both
    // finish together.
    fadetweenSc.Join(
        engine::Tweens::Scale(trans, _state ? engine::Vector3::one() : _vectZero, _fadeTime).SetEase(_ease));
}

void UIEventManager::BtnEventAddListener(engine::Button* _btn, std::function<void()> _action) {
    if (_btn == nullptr) {
        engine::Log::Error("BtnEventAddListener: no button");
        return;
    }
    // Clearing comes before adding, so binding the same button twice leaves only the second
    // action.
    _btn->onClick.RemoveAllListeners();
    _btn->onClick.AddListener(std::move(_action));
}

void UIEventManager::InputFieldValueChangeEventAddListener(engine::InputField* _inputField,
                                                           std::function<void(const std::string&)> _action) {
    if (_inputField == nullptr) {
        engine::Log::Error("InputFieldValueChangeEventAddListener: no input field");
        return;
    }
    // Replaces the earlier code listener, so one edit does not run an old action too.
    _inputField->onValueChanged.RemoveAllListeners();
    _inputField->onValueChanged.AddListener(std::move(_action));
}

void UIEventManager::InputFieldEndEditEventAddListener(engine::InputField* _inputField,
                                                       std::function<void(const std::string&)> _action) {
    if (_inputField == nullptr) {
        engine::Log::Error("InputFieldEndEditEventAddListener: no input field");
        return;
    }
    _inputField->onEndEdit.RemoveAllListeners();
    _inputField->onEndEdit.AddListener(std::move(_action));
}
