#pragma once

namespace engine {

// Easing curves: t in 0..1 to a progress that starts at 0 and ends at 1 (Back overshoots).
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
};

class Easing {
public:
    // What a tween uses when none is set.
    static constexpr Ease kDefault = Ease::OutQuad;
    static float Evaluate(Ease ease, float t);
};

}  // namespace engine
