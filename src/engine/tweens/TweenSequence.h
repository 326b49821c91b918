#pragma once
#include "engine/tweens/Tween.h"

namespace engine {

// A timeline of tweens that plays as one tween. Append places a tween after everything added so
// far, Join places it at the start of the one added last (so they run together), Insert at a time
// from the start. The sequence's own clock drives its children: its time-scale setting and its
// pause apply to all of them, theirs do not count. A child starts (reads its start value, runs its start
// callback) when the sequence reaches it. Add children in the frame the sequence is made; a tween
// that has started or already belongs to a sequence is refused (logged).
class TweenSequence : public Tween {
public:
    TweenSequence() = default;
    explicit TweenSequence(std::shared_ptr<State> state) : Tween(std::move(state)) {}

    TweenSequence& Append(const Tween& tween);
    TweenSequence& Join(const Tween& tween);
    TweenSequence& Insert(float atSeconds, const Tween& tween);
    TweenSequence& AppendInterval(float seconds);
    TweenSequence& AppendCallback(Callback callback);

private:
    bool Adopt(const Tween& tween);
    void Add(int64_t atNs, const std::shared_ptr<State>& child);
};

}  // namespace engine
