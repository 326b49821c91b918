#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// An on/off switch. A click of an interactable toggle flips it. Setting isOn to a new value
// notifies onValueChanged; SetIsOnWithoutNotify does not. The checkmark graphic, when set, is
// enabled exactly while the toggle is on. A toggle of a group (SetGroup) switches the group's
// others off when it comes on.
class ToggleGroup;

class Toggle : public Selectable {
public:
    UiEvent<bool> onValueChanged;
    Ref<Graphic> checkmark;
    Ref<ToggleGroup> group;

    void SetGroup(ToggleGroup* toggleGroup);

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void OnPointerClick(PointerEventData&) override;

private:
    void Show();
    bool isOn_ = false;
};

}  // namespace engine
