#pragma once
#include <algorithm>

namespace Quorvale::Battle {

// A filled image's value: whatever is set, it stays within 0 to 1.
class Gauge {
public:
    float fill() const { return fill_; }
    void Set(float value) { fill_ = std::clamp(value, 0.f, 1.f); }
    void Add(float delta) { Set(fill_ + delta); }

private:
    float fill_ = 0;
};

}  // namespace Quorvale::Battle
