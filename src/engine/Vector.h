/*
 * Provides small two- and three-component float vectors, passed by value, whose operators return
 * new vectors and leave their operands unchanged.
 */
#pragma once
#include <cmath>

namespace engine {

struct Vector2 {
    float x = 0.f, y = 0.f;
    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    // Compares components exactly, without tolerance, so results that differ by rounding are
    // unequal.
    bool operator==(const Vector2&) const = default;
    // Euclidean length: {3, 4} gives 5.
    float magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
    float x = 0.f, y = 0.f, z = 0.f;
    Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    bool operator==(const Vector3&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    static Vector3 one() { return {1.f, 1.f, 1.f}; }
};

}  // namespace engine
