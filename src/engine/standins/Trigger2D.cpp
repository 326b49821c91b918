/*
 * Computes a rectangle from an object's position, offset and size, tests two of them for a shared
 * area, and signs the trigger in and out of the world's contact tests.
 */
#include "engine/standins/Trigger2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/standins/TriggerContacts2D.h"

namespace engine {

Vector2 Trigger2D::worldMin() const {
    Vector3 p = object()->position();
    // The absolute size keeps min at or below max when a side is negative.
    return {p.x + offset.x - std::abs(size.x) * 0.5f, p.y + offset.y - std::abs(size.y) * 0.5f};
}

Vector2 Trigger2D::worldMax() const {
    Vector3 p = object()->position();
    return {p.x + offset.x + std::abs(size.x) * 0.5f, p.y + offset.y + std::abs(size.y) * 0.5f};
}

bool Trigger2D::Overlaps(const Trigger2D& other) const {
    Vector2 aMin = worldMin(), aMax = worldMax(), bMin = other.worldMin(), bMax = other.worldMax();
    // The strict comparison also means that a side of zero size overlaps nothing.
    return std::max(aMin.x, bMin.x) < std::min(aMax.x, bMax.x) &&
           std::max(aMin.y, bMin.y) < std::min(aMax.y, bMax.y);
}

void Trigger2D::OnEnable() { world().Service<TriggerContacts2D>().Add(this); }

void Trigger2D::OnDisable() { world().Service<TriggerContacts2D>().Remove(this); }

}  // namespace engine
