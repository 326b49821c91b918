#pragma once
#include <vector>

namespace engine {

// A curve as an editor keeps it: keys of time, value and the slopes on either side, evaluated
// by cubic Hermite pieces between neighbouring keys. Before the first key and after the last
// the curve holds the end value. A scene builder fills the keys; an empty curve reads 0.
class Curve {
public:
    struct Key {
        float time = 0.f;
        float value = 0.f;
        float inTangent = 0.f;   // slope arriving at the key
        float outTangent = 0.f;  // slope leaving the key
    };

    Curve() = default;
    explicit Curve(std::vector<Key> keys);

    // Keys are kept in time order; a key at the time of another replaces it.
    void AddKey(Key key);
    void AddKey(float time, float value) { AddKey(Key{time, value, 0.f, 0.f}); }
    const std::vector<Key>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }

    float Evaluate(float time) const;

    // A straight line between two keys (slopes set to the line's).
    static Curve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat at both keys: eases in and out.
    static Curve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static Curve Constant(float timeStart, float timeEnd, float value);

private:
    std::vector<Key> keys_;
};

}  // namespace engine
