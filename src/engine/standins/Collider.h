#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector.h"

namespace engine {

// A shape that ray casts hit, placed by the scene builder: an axis-aligned box or a sphere around
// the object's world position (Object::position) plus the centre. The object's turn and scale do
// not apply. Disabled colliders and those on inactive objects are not hit; triggers are.
class Collider : public Component {
public:
    enum class Shape { Box, Sphere };

    Shape shape = Shape::Box;
    Vector3 center;
    Vector3 size = Vector3::one();  // box
    float radius = 0.5f;            // sphere
    bool isTrigger = false;

    Vector3 worldCenter() const;
    // Distance along the ray to the first hit within maxDistance; a ray starting inside hits at 0.
    std::optional<float> Intersect(const Ray& ray, float maxDistance) const;
};

}  // namespace engine
