#include "engine/Graphic.h"

#include "engine/CanvasGroup.h"
#include "engine/Object.h"

namespace engine {

bool Graphic::IsRaycastable() const {
    return raycastTarget && isActiveAndEnabled() && CanvasGroup::AllowsRaycasts(object());
}

}  // namespace engine
