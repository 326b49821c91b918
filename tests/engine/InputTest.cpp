#include <gtest/gtest.h>

#include "support/EngineTest.h"

class InputTest : public qvtest::EngineTest {};

TEST_F(InputTest, InjectedEventsLatchForExactlyOneFrame) {
    input().InjectPointerDown({10, 20});
    input().InjectKeyDown("space");
    EXPECT_FALSE(input().GetPointerDown());  // not before the input phase
    stepFrames(1);
    EXPECT_TRUE(input().GetPointerDown());
    EXPECT_TRUE(input().GetPointer());
    EXPECT_EQ(input().pointerPosition(), (engine::Vector2{10, 20}));
    EXPECT_TRUE(input().GetKeyDown("space"));
    stepFrames(1);
    EXPECT_FALSE(input().GetPointerDown());
    EXPECT_TRUE(input().GetPointer());
    EXPECT_FALSE(input().GetKeyDown("space"));
    EXPECT_TRUE(input().GetKey("space"));
    input().InjectPointerUp({11, 21});
    input().InjectKeyUp("space");
    stepFrames(1);
    EXPECT_TRUE(input().GetPointerUp());
    EXPECT_FALSE(input().GetPointer());
    EXPECT_TRUE(input().GetKeyUp("space"));
}

TEST_F(InputTest, TapGivesDownAndUpInOneFrameAndTouchesEnd) {
    input().InjectTap({5, 5});
    input().InjectTouches({{0, {5, 5}, engine::Input::TouchPhase::Ended}});
    stepFrames(1);
    EXPECT_TRUE(input().GetPointerDown());
    EXPECT_TRUE(input().GetPointerUp());
    EXPECT_EQ(input().pointerEvents().size(), 2u);
    EXPECT_EQ(input().touchCount(), 1);
    stepFrames(1);
    EXPECT_EQ(input().touchCount(), 0);
}
