/*
 * Checks the text a probe appends to a label: the resolutions, an end mark and the current size,
 * then a marker and, a second later, the size after a switch to 1080x1920. The screen gets a known
 * resolution before the probe starts, because the expected text depends on it.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Label.h"
#include "shell/devtools/TestUIScale.h"
#include "support/EngineTest.h"

using engine::Screen;

namespace {

class TestUIScaleTest : public qvtest::EngineTest {
protected:
    TestUIScaleTest() {
        LoadEmptyScene();
        Screen::SetResolution(720, 1280, false, 30);
        engine::Object* o = world().CreateObject("Scale");
        label = o->AddComponent<engine::Label>();
        // This text has to survive, which shows that the probe appends and does not replace.
        label->text = "was:";
        probe = o->AddComponent<TestUIScale>();
        probe->textDebug = label;
        stepFrames(1);
    }
    engine::Label* label = nullptr;
    TestUIScale* probe = nullptr;
};

TEST_F(TestUIScaleTest, ListsTheResolutionsThenTheSizeAndSwitchesToPortraitOneSecondAfterEEEE) {
    const std::string listed = "was:720x1280 : 30\nEND\n720x1280:720 x 1280 @ 30Hz\n";
    EXPECT_EQ(label->text, listed);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "720x1280 : 30"));
    ASSERT_EQ(probe->resolutions.size(), 1u);

    probe->CallEEEE();
    EXPECT_EQ(label->text, listed + "EEEE\n");
    // 0.9 s is just short of the delay; the 0.2 s that follows brings the total to 1.1 s, just
    // past it.
    stepSeconds(0.9);
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(label->text, listed + "EEEE\n");
    stepSeconds(0.2);
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    EXPECT_TRUE(Screen::fullScreen());
    EXPECT_EQ(Screen::refreshRate(), 60);
    EXPECT_EQ(label->text, listed + "EEEE\n1080x1920:1080 x 1920 @ 60Hz\n");
}

TEST_F(TestUIScaleTest, WithoutALabelItOnlyLogs) {
    engine::Object* o = world().CreateObject("Bare");
    auto* bare = o->AddComponent<TestUIScale>();
    // The fixture's own probe has already logged the same line, so the log is emptied before the
    // bare one gets its first frame.
    log().Clear();
    stepFrames(1);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "720x1280 : 30"));
    bare->CallEEEE();
    stepSeconds(1.1);
    EXPECT_EQ(Screen::width(), 1080);
}

}  // namespace
