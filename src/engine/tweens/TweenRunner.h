#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tweens/Tween.h"

namespace engine {

class World;

// Steps the world's tweens in the tween phase of every frame (see Tween for the timing).
class TweenRunner {
public:
    explicit TweenRunner(World& world);
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // A new tween, made now; Tweens:: functions call it.
    std::shared_ptr<Tween::State> Make();
    int activeCount() const;
    void KillAll(bool complete = false);
    // Deterministic noise for shakes, -1..1.
    float Noise();

private:
    void Step();
    World& world_;
    int hook_ = 0;
    std::vector<std::shared_ptr<Tween::State>> tweens_;
    uint64_t noise_ = 0x9E3779B97F4A7C15ull;
};

}  // namespace engine
