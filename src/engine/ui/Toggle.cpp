/*
 * Switches a toggle on or off and shows it by enabling the checkmark. The group hears of a
 * switch-on before the toggle's own listeners do.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetGroup(ToggleGroup* toggleGroup) {
    group = toggleGroup;
    if (toggleGroup != nullptr) toggleGroup->Register(this);
}

void Toggle::SetIsOn(bool value) {
    if (value == isOn_) return;
    // Set before the calls below, so setting the same value again from inside them ends at the
    // check above.
    isOn_ = value;
    Show();
    if (value) {
        if (ToggleGroup* g = group.get()) g->NotifyToggleOn(this);
    }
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
    if (!IsInteractable()) return;
    ToggleGroup* g = group.get();
    // Clicking the chosen toggle leaves it on when its group forbids switching off.
    if (isOn_ && g != nullptr && !g->allowSwitchOff) return;
    SetIsOn(!isOn_);
}

}  // namespace engine
