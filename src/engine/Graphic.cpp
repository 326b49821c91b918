/*
 * A graphic takes raycasts only if its own flag, liveness and canvas groups all allow it.
 */
#include "engine/Graphic.h"

#include "engine/CanvasGroup.h"
#include "engine/Object.h"

namespace engine {

bool Graphic::IsRaycastable() const {
    return raycastTarget && isLive() && CanvasGroup::AllowsRaycasts(object());
}

}  // namespace engine
