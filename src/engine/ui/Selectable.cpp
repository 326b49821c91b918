/*
 * Tracks whether a widget may be operated and whether it is pressed.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && isLive() && CanvasGroup::AllowsInteraction(object());
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) pressed_ = true;
}

// Clears without checking interactability, so a widget disabled during a press does not stay
// pressed.
void Selectable::OnPointerUp(PointerEventData&) { pressed_ = false; }

}  // namespace engine
