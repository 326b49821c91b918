#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::SetIsOn(bool value) {
    if (value == isOn_) return;
    isOn_ = value;
    Show();
    onValueChanged.Invoke(value);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn_ = value;
    Show();
}

void Toggle::Show() {
    if (Graphic* g = checkmark.get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace engine
