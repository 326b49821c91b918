#pragma once
#include <chrono>
#include <cstdint>
#include <functional>

namespace engine {

// Frame clock in integer nanoseconds. Virtual: every frame lasts exactly one target-frame period and
// frame n of a run at a fixed rate starts at n * 1e9 / rate, so whole seconds land on whole frames.
// Real time: frames follow the steady clock, with each step capped so a stall does not jump timers.
class Clock {
public:
    enum class Mode { Virtual, RealTime };
    static constexpr int64_t kNsPerSecond = 1'000'000'000;
    static constexpr int64_t kMaxRealDeltaNs = kNsPerSecond / 3;
    static constexpr int kDefaultFrameRate = 30;

    // Reads the wall clock in nanoseconds; real-time frames follow it.
    using RealSource = std::function<int64_t()>;

    // Real time follows the steady clock unless a source is given (tests step one by hand).
    explicit Clock(Mode mode = Mode::Virtual, RealSource realNowNs = {});

    // Starts the next frame. Frame 1 is the first stepped frame.
    void BeginFrame(int targetFrameRate);

    Mode mode() const { return mode_; }
    int64_t frameCount() const { return frame_; }
    int64_t timeNs() const { return scaledNs_; }
    int64_t unscaledTimeNs() const { return unscaledNs_; }
    int64_t deltaNs() const { return deltaNs_; }
    int64_t unscaledDeltaNs() const { return unscaledDeltaNs_; }
    float deltaTime() const { return static_cast<float>(deltaNs_) / kNsPerSecond; }
    float unscaledDeltaTime() const { return static_cast<float>(unscaledDeltaNs_) / kNsPerSecond; }
    float time() const { return static_cast<float>(static_cast<double>(scaledNs_) / kNsPerSecond); }
    float unscaledTime() const { return static_cast<float>(static_cast<double>(unscaledNs_) / kNsPerSecond); }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0.f ? 0.f : scale; }

    // Length of one frame at the given rate (the virtual step, the real-time pacing target).
    static int64_t FramePeriodNs(int targetFrameRate);
    // Seconds as nanoseconds, rounded to whole microseconds so 0.1f waits land on frame edges.
    static int64_t SecondsToNs(double seconds);

private:
    Mode mode_;
    int64_t frame_ = 0;
    int64_t scaledNs_ = 0;
    int64_t unscaledNs_ = 0;
    int64_t deltaNs_ = 0;
    int64_t unscaledDeltaNs_ = 0;
    float timeScale_ = 1.f;
    // Virtual anchor: the rate and the frame/time where it took effect.
    int anchorRate_ = 0;
    int64_t anchorFrame_ = 0;
    int64_t anchorNs_ = 0;
    RealSource realNow_;
    int64_t realLastNs_ = 0;
};

}  // namespace engine
