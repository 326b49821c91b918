/*
 * Moves a tween's State to a given local time and lets handles change or end it. RunTo does the
 * work: it checks the links, starts the tween once, advances the elapsed time, then applies an
 * eased value or calls itself for the children of a sequence. Copies of a handle share one State,
 * so a callback can kill or extend the tween being stepped.
 */
#include "engine/tweens/Tween.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Ref.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {
// A throwing callback is logged and swallowed, so the step goes on as if it had returned.
void Call(const Tween::Callback& callback, const char* which) {
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in a tween ") + which + " callback: " + e.what());
    } catch (...) {
        Log::Error(std::string("Exception in a tween ") + which + " callback");
    }
}
}  // namespace

Tween& Tween::SetEase(Ease ease) {
    if (state_) state_->ease = ease;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (state_) state_->unscaled = unscaled;
    return *this;
}

Tween& Tween::OnStart(Callback callback) {
    if (state_) state_->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(Callback callback) {
    if (state_) state_->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(Callback callback) {
    if (state_) state_->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::SetLink(const Entity* owner) {
    if (state_ && owner != nullptr) state_->links.push_back(owner->id());
    return *this;
}

bool Tween::Alive(const State& s) {
    for (EntityId id : s.links) {
        Entity* e = ResolveInCurrentWorld(id);
        if (e == nullptr || e->isDestroyed()) return false;
    }
    return true;
}

// Worked out afresh on each call, so children added later count at once. Children at 0 s lasting 2
// s and at 1 s lasting 3 s give 4 s, the latest end and not the sum.
int64_t Tween::DurationOf(const State& s) {
    if (s.kind != State::Kind::Sequence) return s.durationNs;
    int64_t end = 0;
    for (auto& c : s.children) end = std::max(end, c.atNs + DurationOf(*c.state));
    return end;
}

void Tween::RunTo(State& s, int64_t localNs) {
    if (s.completed || s.killed) return;
    if (!Alive(s)) {
        s.killed = true;
        return;
    }
    if (!s.started) {
        // Set before the callbacks, so a Kill(true) from the start callback does not read the
        // start value again.
        s.started = true;
        if (s.capture) s.capture();
        Call(s.onStart, "start");
        if (s.killed) return;
    }
    int64_t duration = DurationOf(s);
    // Time only moves forward. The inner max keeps the upper bound from falling below the lower
    // one, which std::clamp requires.
    s.elapsedNs = std::clamp(localNs, s.elapsedNs, std::max(duration, s.elapsedNs));
    if (s.kind == State::Kind::Value) {
        float t = duration > 0
                      ? static_cast<float>(static_cast<double>(s.elapsedNs) / static_cast<double>(duration))
                      : 1.f;
        if (s.apply) s.apply(Easing::Evaluate(s.ease, t));
    } else if (s.kind == State::Kind::Sequence) {
        // By index: a callback may append to this sequence.
        for (size_t i = 0; i < s.children.size(); ++i) {
            // Held by value: an append can reallocate children and leave a reference into it
            // dangling.
            std::shared_ptr<State> child = s.children[i].state;
            int64_t at = s.children[i].atNs;
            if (at <= s.elapsedNs) RunTo(*child, s.elapsedNs - at);
            if (s.killed) return;
        }
    }
    Call(s.onUpdate, "update");
    // The duration is asked for again, as callbacks may have added children.
    if (!s.killed && s.elapsedNs >= DurationOf(s)) {
        s.completed = true;
        Call(s.onComplete, "complete");
    }
}

void Tween::Kill(bool complete) {
    if (!IsActive()) return;
    // RunTo does not look at paused, so a paused tween is completed too.
    if (complete) RunTo(*state_, DurationOf(*state_));
    state_->killed = true;
}

void Tween::Pause() {
    if (state_) state_->paused = true;
}

void Tween::Play() {
    if (state_) state_->paused = false;
}

bool Tween::IsActive() const { return state_ && !state_->completed && !state_->killed; }

bool Tween::IsPlaying() const { return IsActive() && !state_->paused; }

float Tween::Duration() const {
    return state_ ? static_cast<float>(static_cast<double>(DurationOf(*state_)) / Clock::kNsPerSecond) : 0.f;
}

float Tween::Elapsed() const {
    return state_ ? static_cast<float>(static_cast<double>(state_->elapsedNs) / Clock::kNsPerSecond) : 0.f;
}

}  // namespace engine
