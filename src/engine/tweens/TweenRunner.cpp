/*
 * Keeps the world's list of tweens and steps it from a phase hook that lives as long as the
 * runner. Make adds a state, Step advances the ones that are due and then drops those that ended
 * or were taken into a sequence, which holds its children itself.
 */
#include "engine/tweens/TweenRunner.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

TweenRunner::TweenRunner(World& world) : world_(world) {
    hook_ = world_.AddPhaseHook(FramePhase::Tweens, [this] { Step(); });
}

TweenRunner::~TweenRunner() { world_.RemovePhaseHook(hook_); }

std::shared_ptr<Tween::State> TweenRunner::Make() {
    auto s = std::make_shared<Tween::State>();
    s->createdFrame = world_.clock().frameCount();
    tweens_.push_back(s);
    return s;
}

int TweenRunner::activeCount() const {
    int n = 0;
    for (auto& s : tweens_) n += (!s->nested && !s->killed && !s->completed) ? 1 : 0;
    return n;
}

void TweenRunner::KillAll(bool complete) {
    // A copy, because completing a tween runs callbacks, and a Make in one of them would grow
    // tweens_ during the loop.
    std::vector<std::shared_ptr<Tween::State>> all = tweens_;
    for (auto& s : all) {
        if (!s->nested) Tween(s).Kill(complete);
    }
}

float TweenRunner::Noise() {
    // splitmix64
    uint64_t z = (noise_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 53 bits fit a double exactly: 2^52 becomes 0.5 here, and then 0 after the stretch to
    // -1..1.
    return static_cast<float>(static_cast<double>(z >> 11) / static_cast<double>(1ull << 53)) * 2.f - 1.f;
}

void TweenRunner::Step() {
    int64_t frame = world_.clock().frameCount();
    int64_t scaled = world_.clock().deltaNs();
    int64_t unscaled = world_.clock().unscaledDeltaNs();
    // Copy: callbacks may make tweens, which step from the next frame.
    std::vector<std::shared_ptr<Tween::State>> run = tweens_;
    for (auto& s : run) {
        // Checked at each turn, since an earlier callback in this same step may have killed,
        // paused or nested a tween in the copy.
        if (s->nested || s->killed || s->completed || s->paused) continue;
        int64_t dt = s->createdFrame == frame ? 0 : (s->unscaled ? unscaled : scaled);
        Tween::RunTo(*s, s->elapsedNs + dt);
    }
    std::erase_if(tweens_, [](const std::shared_ptr<Tween::State>& s) {
        return s->nested || s->killed || s->completed;
    });
}

}  // namespace engine
