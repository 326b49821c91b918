#pragma once
#include "engine/core/Component.h"
#include "engine/ui/PointerReceiver.h"

namespace engine {

// Base of the widgets a player operates. Interactable when its flag is set, it is active and
// enabled, and no canvas group above it is non-interactable. A press on it makes it the UI's
// selected object (see UiEventRouter); a press elsewhere deselects it.
class Selectable : public Component, public PointerReceiver {
public:
    Selectable() : PointerReceiver(kDown | kUp | kClick) {}
    explicit Selectable(unsigned kinds) : PointerReceiver(kinds) {}

    bool interactable = true;
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    virtual void OnSelect() {}
    virtual void OnDeselect() {}

    void OnPointerDown(PointerEventData&) override;
    void OnPointerUp(PointerEventData&) override;

private:
    bool pressed_ = false;
};

}  // namespace engine
