#include <gtest/gtest.h>

#include "engine/platform/Clock.h"

TEST(Clock, VirtualFramesLandOnWholeSeconds) {
    engine::Clock clock;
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
    EXPECT_NEAR(static_cast<double>(clock.timeNs()), 1.6e9, 100.0);
    clock.setTimeScale(-1.f);
    EXPECT_EQ(clock.timeScale(), 0.f);
}

TEST(Clock, SecondsRoundToMicroseconds) {
    EXPECT_EQ(engine::Clock::SecondsToNs(0.1f), 100'000'000);
    EXPECT_EQ(engine::Clock::SecondsToNs(-3.0), 0);
    EXPECT_EQ(engine::Clock::SecondsToNs(0.0), 0);
}
