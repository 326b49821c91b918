/*
 * Moves an object towards a target one step per frame. SetDestination only stores the target;
 * OnFrame does the walking and derives the velocity from the step taken. Arriving does not clear
 * the path, so hasPath stays true until ResetPath or Warp, and remainingDistance tells whether the
 * agent is there.
 */
#include "engine/standins/NavigationAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace engine {

bool NavigationAgent::SetDestination(Vector3 target) {
    // A rejected target leaves the previous destination and path in force.
    if (!std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(target.z)) return false;
    destination_ = target;
    hasPath_ = true;
    return true;
}

float NavigationAgent::remainingDistance() const {
    return hasPath_ ? Vector3::Distance(object()->position(), destination_) : 0.f;
}

void NavigationAgent::ResetPath() {
    hasPath_ = false;
    velocity_ = {};
}

void NavigationAgent::SetWorldPosition(Vector3 p) {
    Vector3 parent = object()->parent() ? object()->parent()->position() : Vector3{};
    object()->localPosition = p - parent;
}

void NavigationAgent::Warp(Vector3 position) {
    SetWorldPosition(position);
    ResetPath();
}

void NavigationAgent::OnFrame() {
    // Cleared first, so that each early return below reports an agent standing still.
    velocity_ = {};
    if (!hasPath_ || isStopped) return;
    Vector3 here = object()->position();
    Vector3 toGo = destination_ - here;
    float distance = toGo.magnitude();
    float stopAt = autoBraking ? stoppingDistance : 0.f;
    if (distance <= stopAt) return;
    // The step is capped so the agent does not pass its stopping point. With speed 3.5, a frame of
    // 0.1 s and a stopping distance of 2, it moves 0.35 from 10 away but only 0.2 from 2.2 away. A
    // negative speed counts as 0.
    float step = std::min(distance - stopAt, std::max(0.f, speed) * world().clock().deltaTime());
    if (step <= 0.f) return;
    Vector3 dir = toGo * (1.f / distance);
    SetWorldPosition(here + dir * step);
    float dt = world().clock().deltaTime();
    velocity_ = dt > 0.f ? dir * (step / dt) : Vector3{};
}

}  // namespace engine
