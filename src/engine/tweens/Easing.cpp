/*
 * Maps linear progress to an eased fraction, one formula per curve. Input is clamped to 0..1, but
 * the back curves leave that range on the way, so callers must accept results below 0 or above 1.
 */
#include "engine/tweens/Easing.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.f, 1.f);
    // Returning the ends directly keeps them exact, free of rounding from the sine and power
    // formulas.
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.f - std::cos(t * kPi / 2.f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.f) / 2.f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.f - (1.f - t) * (1.f - t);
        case Ease::InOutQuad:
            // Two halves that meet at 0.5: at t = 0.75 the base is 0.5, giving 1 - 0.25 / 2 =
            // 0.875.
            return t < 0.5f ? 2.f * t * t : 1.f - std::pow(-2.f * t + 2.f, 2.f) / 2.f;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.f - std::pow(1.f - t, 3.f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.f * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 3.f) / 2.f;
        case Ease::InBack:
            return (kBack + 1.f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            float u = t - 1.f;
            // Overshoots before settling: t = 0.5 gives u = -0.5 and about 1.088.
            return 1.f + (kBack + 1.f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack:
            return t < 0.5f
                       ? (std::pow(2.f * t, 2.f) * ((kBackInOut + 1.f) * 2.f * t - kBackInOut)) / 2.f
                       : (std::pow(2.f * t - 2.f, 2.f) * ((kBackInOut + 1.f) * (t * 2.f - 2.f) + kBackInOut) +
                          2.f) /
                             2.f;
    }
    // A value outside the listed curves falls back to linear.
    return t;
}

}  // namespace engine
