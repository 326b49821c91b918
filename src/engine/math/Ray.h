#pragma once
#include "engine/math/Vector.h"

namespace engine {

// A half-line from an origin along a unit direction.
struct Ray {
    Vector3 origin;
    Vector3 direction{0.f, 0.f, 1.f};
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
