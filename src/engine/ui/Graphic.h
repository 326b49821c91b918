#pragma once
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

// Something drawn on a canvas: an image or a text. A raycast target takes the pointer at its
// rectangle, whatever its alpha, unless a canvas group above it lets raycasts through.
class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    // Active, enabled, a raycast target, and not under a group that lets raycasts through.
    bool IsRaycastable() const;
};

}  // namespace engine
