#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/tweens/Easing.h"

namespace engine {

// A handle to a tween: a value that moves from where it is when the tween starts to a target
// over a time, on the world clock (scaled by default, unscaled when asked). Tweens are made by
// Tweens:: functions and play at once; the world's tween phase steps them (TweenRunner).
//
// Timing: a tween's first step is the first tween phase after it was made. It starts there (the
// start value is read, then the start callback runs) and advances by that frame's time, except in
// the frame it was made, which costs it nothing. So a 0.25 s tween made between frames reaches its
// end in the 8th frame at 30 fps, and a tween of 0 s completes in its first step. Each step runs
// the update callback; the last also the complete callback.
//
// A tween ends without its complete callback when it is killed, or when its target (or a linked
// object, SetLink) is destroyed. Handles are cheap to copy; an empty or ended handle is inactive.
class Tween {
public:
    using Callback = std::function<void()>;

    struct State {
        enum class Kind { Value, Sequence, Callback };
        struct Child {
            int64_t atNs;
            std::shared_ptr<State> state;
        };
        Kind kind = Kind::Value;
        int64_t durationNs = 0;
        Ease ease = Easing::kDefault;
        bool unscaled = false;
        Callback onStart, onUpdate, onComplete;
        std::function<void()> capture;     // reads the start value
        std::function<void(float)> apply;  // sets the value for an eased progress
        std::vector<EntityId> links;       // the tween ends when one is gone
        int64_t elapsedNs = 0;
        int64_t createdFrame = 0;
        bool started = false, completed = false, killed = false, paused = false, nested = false;
        std::vector<Child> children;  // sequences
        int64_t lastStartNs = 0;      // where the child added last starts (Join)
    };

    Tween() = default;
    explicit Tween(std::shared_ptr<State> state) : state_(std::move(state)) {}

    // Settings; give them in the frame the tween is made.
    Tween& SetEase(Ease ease);
    Tween& SetUnscaled(bool unscaled = true);
    Tween& OnStart(Callback callback);
    Tween& OnUpdate(Callback callback);
    Tween& OnComplete(Callback callback);
    Tween& SetLink(const Entity* owner);

    // Kill(true) first jumps to the end (callbacks included), as Complete does.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsStarted() const { return state_ && state_->started; }
    bool IsComplete() const { return state_ && state_->completed; }
    float Duration() const;
    float Elapsed() const;
    explicit operator bool() const { return IsActive(); }
    const std::shared_ptr<State>& state() const { return state_; }

    // The stepping rules, shared by the runner and sequences.
    static int64_t DurationOf(const State& state);
    static void RunTo(State& state, int64_t localNs);
    static bool Alive(const State& state);

protected:
    std::shared_ptr<State> state_;
};

}  // namespace engine
