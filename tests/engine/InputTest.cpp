/*
 * Injects pointer, key and touch events, steps frames and checks what the input object reports. An
 * injected event waits for the input phase of the next frame; down and up then hold for that frame
 * alone, while the held state and the position stay until something changes them.
 */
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
    // The tap's down and up are the two; the touch that arrives already ended adds none.
    EXPECT_EQ(input().pointerEvents().size(), 2u);
    EXPECT_EQ(input().touchCount(), 1);
    stepFrames(1);
    EXPECT_EQ(input().touchCount(), 0);
}

TEST_F(InputTest, FirstTouchIsAlsoThePrimaryPointer) {
    using Phase = engine::Input::TouchPhase;
    struct Row {
        std::vector<engine::Input::Touch> touches;  // empty: nothing injected this frame
        bool down, held, up;
        engine::Vector2 position;
    };
    // The rows build on each other: finger 3 lands, rests, moves and lifts over five frames.
    // Finger 4, which lands in the same frame, must not move the pointer to 9, 9.
    const std::vector<Row> rows = {
        {{{3, {1, 2}, Phase::Began}, {4, {9, 9}, Phase::Began}}, true, true, false, {1, 2}},
        {{}, false, true, false, {1, 2}},  // stands still
        {{{3, {5, 6}, Phase::Moved}}, false, true, false, {5, 6}},
        {{{3, {7, 8}, Phase::Ended}}, false, false, true, {7, 8}},
        {{}, false, false, false, {7, 8}},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const Row& row = rows[i];
        // An empty list may not be injected here: it would mean that no finger is left, as the
        // next test shows, and not that the finger rests.
        if (!row.touches.empty()) input().InjectTouches(row.touches);
        stepFrames(1);
        EXPECT_EQ(input().GetPointerDown(), row.down);
        EXPECT_EQ(input().GetPointer(), row.held);
        EXPECT_EQ(input().GetPointerUp(), row.up);
        EXPECT_EQ(input().pointerPosition(), row.position);
    }
}

TEST_F(InputTest, LiftingEveryFingerReleasesThePointer) {
    input().InjectTouches({{0, {4, 4}, engine::Input::TouchPhase::Began}});
    stepFrames(1);
    // No touch says Ended; the finger missing from the list is enough to release the pointer.
    input().InjectTouches({});
    stepFrames(1);
    EXPECT_TRUE(input().GetPointerUp());
    EXPECT_FALSE(input().GetPointer());
}
