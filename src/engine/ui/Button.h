#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A push button. A click (released over it) of an interactable button invokes onClick.
class Button : public Selectable {
public:
    UiEvent<> onClick;

    // A click from code: what a player's click does, so nothing happens unless interactable.
    // onClick.Invoke() runs the listeners whatever the state.
    void Press();

    void OnPointerClick(PointerEventData&) override;
};

}  // namespace engine
