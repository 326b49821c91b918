/*
 * Advances frame time in whole nanoseconds, from a fixed rate in virtual mode or from a clock
 * source in real time. BeginFrame first finds the new unscaled time, then derives the delta from
 * it and the scaled time from that delta.
 */
#include "engine/platform/Clock.h"

#include <chrono>
#include <cmath>
#include <utility>

namespace engine {

Clock::Clock(Mode mode, RealSource realNowNs) : mode_(mode), realNow_(std::move(realNowNs)) {
    if (!realNow_) {
        realNow_ = [] {
            return std::chrono::duration_cast<std::chrono::nanoseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
        };
    }
    realLastNs_ = realNow_();
}

int64_t Clock::FramePeriodNs(int targetFrameRate) {
    int rate = targetFrameRate > 0 ? targetFrameRate : kDefaultFrameRate;
    return kNsPerSecond / rate;
}

int64_t Clock::SecondsToNs(double seconds) {
    // Written as a negation so that NaN also gives 0.
    if (!(seconds > 0.0)) return 0;
    if (seconds > 1e9) seconds = 1e9;  // a wait of 30 years is forever enough
    // 0.1f is slightly more than 0.1; rounding to 100000 microseconds gives exactly 100,000,000
    // ns, which is frame 3 at 30 fps.
    return std::llround(seconds * 1e6) * 1000;
}

void Clock::BeginFrame(int targetFrameRate) {
    ++frame_;
    int64_t newUnscaled;
    if (mode_ == Mode::Virtual) {
        int rate = targetFrameRate > 0 ? targetFrameRate : kDefaultFrameRate;
        if (rate != anchorRate_) {
            anchorRate_ = rate;
            // The anchor is the previous frame, so the new rate already sets the length of this
            // one.
            anchorFrame_ = frame_ - 1;
            anchorNs_ = unscaledNs_;
        }
        // Multiplies before dividing, so truncation does not add up: frame 30 at rate 30 is
        // exactly 1e9, while thirty steps of 33,333,333 would fall 10 ns short.
        newUnscaled = anchorNs_ + (frame_ - anchorFrame_) * kNsPerSecond / rate;
    } else {
        int64_t now = realNow_();
        int64_t step = now - realLastNs_;
        realLastNs_ = now;
        if (step > kMaxRealDeltaNs) step = kMaxRealDeltaNs;
        if (step < 0) step = 0;
        newUnscaled = unscaledNs_ + step;
    }
    unscaledDeltaNs_ = newUnscaled - unscaledNs_;
    unscaledNs_ = newUnscaled;
    deltaNs_ = static_cast<int64_t>(std::llround(static_cast<double>(unscaledDeltaNs_) * timeScale_));
    scaledNs_ += deltaNs_;
}

}  // namespace engine
