#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

// A 2D trigger: an axis-aligned rectangle around the object's world position (x and y of
// Object::position) plus offset; the object's turn and scale do not apply. While enabled on an
// active object it takes part in the world's trigger contacts (TriggerContacts2D), which tell the
// TriggerReceiver2D components of both objects when two rectangles start and stop overlapping.
class Trigger2D : public Component {
public:
    Vector2 offset;
    Vector2 size{1.f, 1.f};

    Vector2 worldMin() const;
    Vector2 worldMax() const;
    // True when the two rectangles share an area; edges that only touch do not count.
    bool Overlaps(const Trigger2D& other) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
