/*
 * Checks the two ways the clock moves: by a fixed step per frame, or by the readings of a time
 * source. Tests call BeginFrame and compare nanosecond totals, with scaled time kept apart from
 * unscaled time.
 */
#include <gtest/gtest.h>

#include "engine/platform/Clock.h"

TEST(Clock, VirtualFramesLandOnWholeSeconds) {
    engine::Clock clock;
    // A 30th of a second is not a whole number of nanoseconds. Adding 33,333,333 thirty times
    // would end 10 ns short, so the steps must make up for the remainder.
    for (int i = 0; i < 30; ++i) clock.BeginFrame(30);
    EXPECT_EQ(clock.frameCount(), 30);
    EXPECT_EQ(clock.unscaledTimeNs(), engine::Clock::kNsPerSecond);
    EXPECT_EQ(clock.timeNs(), engine::Clock::kNsPerSecond);
    EXPECT_NEAR(clock.deltaTime(), 1.f / 30, 1e-6);
}

TEST(Clock, RateChangeKeepsTimeContinuous) {
    engine::Clock clock;
    for (int i = 0; i < 30; ++i) clock.BeginFrame(30);
    for (int i = 0; i < 60; ++i) clock.BeginFrame(60);
    EXPECT_EQ(clock.unscaledTimeNs(), 2 * engine::Clock::kNsPerSecond);
}

TEST(Clock, TimeScaleScalesOnlyScaledTime) {
    engine::Clock clock;
    clock.setTimeScale(1.6f);
    for (int i = 0; i < 30; ++i) clock.BeginFrame(30);
    EXPECT_EQ(clock.unscaledTimeNs(), engine::Clock::kNsPerSecond);
    // 1.6 has no exact float, which alone shifts the total by about 24 ns, hence the tolerance.
    EXPECT_NEAR(static_cast<double>(clock.timeNs()), 1.6e9, 100.0);
    clock.setTimeScale(-1.f);
    EXPECT_EQ(clock.timeScale(), 0.f);
}

TEST(Clock, SecondsRoundToMicroseconds) {
    // 0.1f is slightly above 0.1 and would give 100,000,001 ns without the rounding.
    EXPECT_EQ(engine::Clock::SecondsToNs(0.1f), 100'000'000);
    EXPECT_EQ(engine::Clock::SecondsToNs(-3.0), 0);
    EXPECT_EQ(engine::Clock::SecondsToNs(0.0), 0);
}

namespace {

// A real-time clock stepped by hand: the source reads this instead of the steady clock.
struct FakeNow {
    // Starts away from zero, so a clock that counted from 0 would show a wrong first step.
    int64_t ns = 5'000'000'000;
};

TEST(Clock, RealTimeFollowsItsSourceWithEachStepCapped) {
    FakeNow now;
    engine::Clock clock(engine::Clock::Mode::RealTime, [&now] { return now.ns; });
    struct Row {
        int64_t advanceNs;
        int64_t expectedDeltaNs;
    };
    // Each step is measured from the last reading, even one that went back: the final 33 ms count
    // in full although the source is still behind its highest value.
    const Row rows[] = {
        {16'000'000, 16'000'000},
        {0, 0},
        {engine::Clock::kNsPerSecond, engine::Clock::kMaxRealDeltaNs},  // a stall does not jump timers
        {-40'000'000, 0},                                               // a source that steps back
        {33'000'000, 33'000'000},
    };
    int64_t total = 0;
    for (const Row& row : rows) {
        now.ns += row.advanceNs;
        clock.BeginFrame(30);
        total += row.expectedDeltaNs;
        EXPECT_EQ(clock.unscaledDeltaNs(), row.expectedDeltaNs);
        EXPECT_EQ(clock.unscaledTimeNs(), total);
    }
    EXPECT_EQ(clock.frameCount(), 5);
}

TEST(Clock, RealTimeScalesOnlyScaledTimeAndIgnoresTheRate) {
    FakeNow now;
    engine::Clock clock(engine::Clock::Mode::RealTime, [&now] { return now.ns; });
    clock.setTimeScale(0.5f);
    now.ns += 100'000'000;
    clock.BeginFrame(60);
    EXPECT_EQ(clock.unscaledDeltaNs(), 100'000'000);
    EXPECT_EQ(clock.deltaNs(), 50'000'000);
    clock.setTimeScale(0.f);
    now.ns += 100'000'000;
    clock.BeginFrame(10);
    EXPECT_EQ(clock.unscaledTimeNs(), 200'000'000);
    EXPECT_EQ(clock.timeNs(), 50'000'000);
}

}  // namespace
