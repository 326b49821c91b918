/*
 * Keeps keys sorted by time with no two at the same time, and evaluates the cubic piece around a
 * given time. Evaluate relies on that order, which AddKey upholds for the constructor and the
 * factories alike.
 */
#include "engine/math/Curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

Curve::Curve(std::vector<Key> keys) {
    for (const Key& k : keys) AddKey(k);
}

void Curve::AddKey(Key key) {
    // A NaN time would break the ordering that the binary searches need.
    if (!std::isfinite(key.time)) return;
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Key& k, float t) { return k.time < t; });
    if (at != keys_.end() && at->time == key.time) {
        *at = key;
        return;
    }
    keys_.insert(at, key);
}

float Curve::Evaluate(float time) const {
    if (keys_.empty()) return 0.f;
    if (std::isnan(time) || time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The end checks above leave a time strictly inside the keys, so next has a key before it and
    // is never the end.
    auto next =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& a = *(next - 1);
    const Key& b = *next;
    float dt = b.time - a.time;
    // An infinite slope is a step: the curve holds the earlier value up to the next key.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    float u = (time - a.time) / dt;
    float u2 = u * u, u3 = u2 * u;
    // Hermite weights: halfway, h00 and h01 are 0.5 and h10 and h11 are 0.125 and -0.125, so flat
    // keys of 0 and 10 give 5.
    float h00 = 2.f * u3 - 3.f * u2 + 1.f;
    float h10 = u3 - 2.f * u2 + u;
    float h01 = -2.f * u3 + 3.f * u2;
    float h11 = u3 - u2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

Curve Curve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero below, so a single key with the start value is returned.
    if (timeStart == timeEnd) return Curve({Key{timeStart, valueStart, 0.f, 0.f}});
    float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return Curve({Key{timeStart, valueStart, 0.f, slope}, Key{timeEnd, valueEnd, slope, 0.f}});
}

Curve Curve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return Curve({Key{timeStart, valueStart, 0.f, 0.f}});
    return Curve({Key{timeStart, valueStart, 0.f, 0.f}, Key{timeEnd, valueEnd, 0.f, 0.f}});
}

Curve Curve::Constant(float timeStart, float timeEnd, float value) {
    return Curve({Key{timeStart, value, 0.f, 0.f}, Key{timeEnd, value, 0.f, 0.f}});
}

}  // namespace engine
