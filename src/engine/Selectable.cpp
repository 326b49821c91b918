/*
 * Tracks the pressed state of a control.
 */
#include "engine/Selectable.h"

#include "engine/CanvasGroup.h"
#include "engine/Object.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && isLive() && CanvasGroup::AllowsInteraction(object());
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) pressed_ = true;
}

// Released without asking IsInteractable, so a control disabled while held does not stay pressed.
void Selectable::OnPointerUp(PointerEventData&) { pressed_ = false; }

}  // namespace engine
