/*
 * Plain float value types for 2D and 3D math. Operators and helpers work component by component
 * and return new values, so no operand is changed and no state is shared.
 */
#pragma once
#include <cmath>

namespace engine {

struct Vector2 {
    float x = 0.f, y = 0.f;
    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    Vector2 operator-() const { return {-x, -y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    // Compares exactly, with no tolerance: results that differ by one rounding step are unequal,
    // and a NaN component makes a vector unequal even to itself.
    bool operator==(const Vector2&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Component-wise product.
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // Unclamped, so overshooting eases overshoot.
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
};

struct Vector3 {
    float x = 0.f, y = 0.f, z = 0.f;
    Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    bool operator==(const Vector3&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // A length of 1e-12 or less, or a NaN length, yields the zero vector instead of a division by
    // almost nothing, so callers cannot count on a unit result.
    Vector3 normalized() const {
        float m = magnitude();
        return m > 1e-12f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }
    static Vector3 one() { return {1.f, 1.f, 1.f}; }
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters: swapping a and b flips the sign. (1,0,0) with (0,1,0) gives z = 1*1 - 0*0, so
    // (0,0,1).
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        // t is not clamped: from 0 to 10, t = 1.2 gives 12.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
};

}  // namespace engine
