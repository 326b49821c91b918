#include "engine/ui/Graphic.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/core/Object.h"

namespace engine {

bool Graphic::IsRaycastable() const {
    return raycastTarget && isLive() && CanvasGroup::AllowsRaycasts(object());
}

}  // namespace engine
