#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

// An area of the world that masked sprites are drawn inside (or outside) of: its box around the
// object's world position plus the centre, as the camera sees it. A mask is not drawn itself and
// applies to every masked sprite under it.
class SpriteMask : public Component {
public:
    Vector3 center;
    Vector3 size{1.f, 1.f, 0.f};
};

}  // namespace engine
