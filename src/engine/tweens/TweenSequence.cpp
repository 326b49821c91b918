/*
 * Builds the child list of a sequence. Adopt checks a tween and marks it nested, which takes it
 * away from the runner; Add then stores it with its start time, and Tween::RunTo plays it from
 * there. Intervals and callbacks are states made here directly, so the runner never lists them.
 */
#include "engine/tweens/TweenSequence.h"

#include <algorithm>

#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"

namespace engine {

bool TweenSequence::Adopt(const Tween& tween) {
    if (!state_ || state_->kind != State::Kind::Sequence) {
        Log::Warning("Tween sequence: not a sequence");
        return false;
    }
    const auto& s = tween.state();
    // A sequence added to itself would make DurationOf recurse without end.
    if (!s || s.get() == state_.get() || s->started || s->nested || s->killed || s->completed) {
        Log::Warning("Tween sequence: a tween that started, ended or belongs to a sequence cannot be added");
        return false;
    }
    s->nested = true;
    return true;
}

void TweenSequence::Add(int64_t atNs, const std::shared_ptr<State>& child) {
    state_->children.push_back({atNs, child});
    state_->lastStartNs = atNs;
}

TweenSequence& TweenSequence::Append(const Tween& tween) {
    // The current end is the start of the new child: after a 1 s tween joined by a 3 s one, it
    // starts at 3 s.
    if (Adopt(tween)) Add(DurationOf(*state_), tween.state());
    return *this;
}

TweenSequence& TweenSequence::Join(const Tween& tween) {
    // After appending 1 s and then 2 s, the joined tween starts at 1 s, beside the second.
    if (Adopt(tween)) Add(state_->children.empty() ? 0 : state_->lastStartNs, tween.state());
    return *this;
}

TweenSequence& TweenSequence::Insert(float atSeconds, const Tween& tween) {
    // This also sets lastStartNs, so a Join that follows starts at the inserted time.
    if (Adopt(tween)) Add(Clock::SecondsToNs(std::max(0.f, atSeconds)), tween.state());
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    if (!state_ || state_->kind != State::Kind::Sequence) return *this;
    // A Value state without capture or apply only takes up time.
    auto gap = std::make_shared<State>();
    gap->nested = true;
    gap->durationNs = Clock::SecondsToNs(std::max(0.f, seconds));
    gap->ease = Ease::Linear;
    Add(DurationOf(*state_), gap);
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(Callback callback) {
    if (!state_ || state_->kind != State::Kind::Sequence) return *this;
    auto call = std::make_shared<State>();
    call->kind = State::Kind::Callback;
    call->nested = true;
    // With a duration of 0 it runs once, as the start callback, when the sequence reaches its
    // time.
    call->onStart = std::move(callback);
    Add(DurationOf(*state_), call);
    return *this;
}

}  // namespace engine
