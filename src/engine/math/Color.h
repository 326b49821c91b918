/*
 * A plain four-float color with componentwise blending; a default one is opaque white.
 */
#pragma once

namespace engine {

// Linear RGBA, each channel 0..1.
struct Color {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
    bool operator==(const Color&) const = default;
    static Color white() { return {1.f, 1.f, 1.f, 1.f}; }
    static Color black() { return {0.f, 0.f, 0.f, 1.f}; }
    static Color clear() { return {0.f, 0.f, 0.f, 0.f}; }
    // t is not clamped: 0 gives x, 1 gives y, and values outside that range run past them.
    static Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
};

}  // namespace engine
