#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/popups/PopupFacility.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "shell/devtools/TestTouchDetector.h"
#include "support/UiTest.h"

namespace {

class TestTouchDetectorTest : public qvtest::UiTest {};

// The copy is of the moment it woke, and stays put while the touch moves on and its object goes.
TEST_F(TestTouchDetectorTest, KeepsTheTouchItSawWhenItWokeAndFormatsItSafelyAfterward) {
    engine::Object* canvas = MakeCanvas("Canvas")->object();
    engine::Object* target =
        engine::UiBuilder::CreateImage(canvas, "Target", {0.f, 0.f}, {300.f, 300.f})->object();
    input().InjectPointerDown(At({0.f, 0.f}));
    stepFrames(1);
    auto* probe = world().CreateObject("Probe")->AddComponent<TestTouchDetector>();
    stepFrames(1);
    EXPECT_EQ(probe->touchDetector, &world().Service<engine::PopupFacility>().touchDetector());
    EXPECT_TRUE(probe->touchInfo.touching);
    EXPECT_EQ(probe->touchInfo.position, At({0.f, 0.f}));
    EXPECT_EQ(probe->touchInfo.uiObject, target);

    input().InjectPointerUp(At({0.f, 0.f}));
    world().Destroy(target);
    stepFrames(3);  // each frame formats the copy, whose object is gone
    EXPECT_TRUE(probe->touchInfo.touching);
    EXPECT_EQ(TestTouchDetector::Format(probe->touchInfo),
              "touching=true position=(540.000000, 960.000000) overUi=true");
    EXPECT_EQ(TestTouchDetector::Format({}), "touching=false position=(0.000000, 0.000000) overUi=false");
}

}  // namespace
