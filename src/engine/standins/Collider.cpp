/*
 * Finds where a ray first meets a box or sphere. Intersect works relative to the shape's centre
 * and normalises the direction, so the result is a world distance whatever length the direction
 * had. A zero direction hits nothing.
 */
#include "engine/standins/Collider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Object.h"

namespace engine {

Vector3 Collider::worldCenter() const { return object()->position() + center; }

std::optional<float> Collider::Intersect(const Ray& ray, float maxDistance) const {
    Vector3 c = worldCenter();
    Vector3 d = ray.direction.normalized();
    if (d == Vector3{}) return std::nullopt;
    if (shape == Shape::Sphere) {
        Vector3 oc = ray.origin - c;
        float b = Vector3::Dot(oc, d);
        float cc = Vector3::Dot(oc, oc) - radius * radius;
        if (cc <= 0.f) return 0.f;
        // With a unit direction the quadratic is t² + 2bt + cc = 0. Starting 5 away and aiming at
        // the centre of a sphere of radius 1: b = -5, cc = 24, disc = 1, so t = 4.
        float disc = b * b - cc;
        if (disc < 0.f) return std::nullopt;
        float t = -b - std::sqrt(disc);
        if (t < 0.f || t > maxDistance) return std::nullopt;
        return t;
    }
    Vector3 half = size * 0.5f;
    float o[3] = {ray.origin.x - c.x, ray.origin.y - c.y, ray.origin.z - c.z};
    float dir[3] = {d.x, d.y, d.z};
    float h[3] = {std::abs(half.x), std::abs(half.y), std::abs(half.z)};
    // The span of the ray still inside the box, narrowed axis by axis. Starting at 0 makes a ray
    // that begins inside return 0, and a box behind the origin leaves tmax below tmin.
    float tmin = 0.f, tmax = maxDistance;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these two faces never crosses them, and dividing by its direction
        // would give infinities or NaN. It misses if it starts outside them; otherwise this axis
        // sets no limit.
        if (std::abs(dir[i]) < 1e-12f) {
            if (o[i] < -h[i] || o[i] > h[i]) return std::nullopt;
            continue;
        }
        float t1 = (-h[i] - o[i]) / dir[i];
        float t2 = (h[i] - o[i]) / dir[i];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return std::nullopt;
    }
    return tmin;
}

}  // namespace engine
