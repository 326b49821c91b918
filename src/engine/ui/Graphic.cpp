/*
 * Lets the pointer hit a graphic when its own flag, its live state and the canvas groups all
 * agree.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Graphic::IsRaycastable() const {
    return raycastTarget && isLive() && CanvasGroup::AllowsRaycasts(object());
}

}  // namespace engine
