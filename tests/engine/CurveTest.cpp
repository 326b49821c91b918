/*
 * Builds small curves and checks what Evaluate gives at, between and beyond their keys, and how
 * AddKey keeps the key list. Expected values follow from the cubic Hermite weights, so a change of
 * interpolation shows up as a wrong number at a known time. Each test makes its own curves, and no
 * state passes between tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/Curve.h"

using engine::Curve;

namespace {

struct Sample {
    float at;
    float expected;
};

TEST(CurveTest, LinearCurveIsTheLineAndHoldsItsEndsOutsideItsKeys) {
    Curve c = Curve::Linear(0.f, 0.f, 1.f, 2.f);
    for (Sample s :
         {Sample{-1.f, 0.f}, {0.f, 0.f}, {0.25f, 0.5f}, {0.5f, 1.f}, {0.9f, 1.8f}, {1.f, 2.f}, {3.f, 2.f}}) {
        EXPECT_NEAR(c.Evaluate(s.at), s.expected, 1e-5f) << "at " << s.at;
    }
}

TEST(CurveTest, FlatKeysEaseInAndOutAroundTheMiddle) {
    Curve c = Curve::EaseInOut(0.f, 0.f, 1.f, 1.f);
    EXPECT_NEAR(c.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(c.Evaluate(0.25f), 0.15625f, 1e-6f);  // 3u^2 - 2u^3
    EXPECT_NEAR(c.Evaluate(0.75f), 0.84375f, 1e-6f);
    // Slow at both ends: the first tenth covers less than a tenth of the rise.
    EXPECT_LT(c.Evaluate(0.1f), 0.1f);
    EXPECT_GT(c.Evaluate(0.9f), 0.9f);
}

TEST(CurveTest, KeysAddedOutOfOrderAreSortedAndAKeyAtTheSameTimeReplacesTheOld) {
    Curve c;
    c.AddKey(1.f, 10.f);
    c.AddKey(0.f, 0.f);
    c.AddKey(0.5f, 99.f);
    // Takes the place of the 99 at the same time, so four calls leave three keys.
    c.AddKey(0.5f, 4.f);
    ASSERT_EQ(c.length(), 3);
    EXPECT_EQ(c.keys()[0].time, 0.f);
    EXPECT_EQ(c.keys()[1].value, 4.f);
    EXPECT_EQ(c.keys()[2].time, 1.f);
    // Each piece passes through its keys.
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 4.f);
    EXPECT_FLOAT_EQ(c.Evaluate(1.f), 10.f);
}

TEST(CurveTest, SlopesShapeTheCurveBetweenKeys) {
    // A peak: rises with slope 4 out of 0, arrives flat at 0.5, leaves flat, falls into 1.
    Curve c({{0.f, 0.f, 0.f, 4.f}, {0.5f, 1.f, 0.f, 0.f}, {1.f, 0.f, -4.f, 0.f}});
    EXPECT_NEAR(c.Evaluate(0.25f), 0.75f, 1e-6f);  // h10 * dt * 4 + h01 = 0.125 * 0.5 * 4 + 0.5
    // Here the slope of -4 into the last key has the weight -0.125: 0.5 + -0.125 * 0.5 * -4 =
    // 0.75.
    EXPECT_NEAR(c.Evaluate(0.75f), 0.75f, 1e-6f);
    EXPECT_GT(c.Evaluate(0.45f), c.Evaluate(0.4f));
}

TEST(CurveTest, EmptySingleAndSteppedCurvesGiveDefinedValues) {
    EXPECT_EQ(Curve().Evaluate(0.3f), 0.f);
    Curve one({{0.5f, 7.f, 0.f, 0.f}});
    EXPECT_EQ(one.Evaluate(0.f), 7.f);
    EXPECT_EQ(one.Evaluate(9.f), 7.f);
    float inf = std::numeric_limits<float>::infinity();
    // With infinite slopes on both sides the piece holds 1 and jumps to 3 exactly at the right
    // key.
    Curve step({{0.f, 1.f, 0.f, inf}, {1.f, 3.f, inf, 0.f}});
    EXPECT_EQ(step.Evaluate(0.99f), 1.f);
    EXPECT_EQ(step.Evaluate(1.f), 3.f);
    EXPECT_EQ(Curve::Linear(0.f, 0.f, 1.f, 1.f).Evaluate(std::nanf("")), 0.f);
    Curve::Key bad{std::nanf(""), 1.f, 0.f, 0.f};
    Curve c;
    // A time that is not a number has no place in a sorted list, so the key is dropped.
    c.AddKey(bad);
    EXPECT_EQ(c.length(), 0);
}

}  // namespace
