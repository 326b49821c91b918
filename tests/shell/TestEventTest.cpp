/*
 * Checks what a TestEvent component logs and shows when its buttons are tapped or held. Make
 * builds a canvas with three buttons and hands them to the component, the driver then presses them
 * by path, and Lines filters the log down to the component's output. Press length, hold limit and
 * the interactable flag together decide which lines appear.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "shell/devtools/TestEvent.h"
#include "support/UiTest.h"

using engine::UiBuilder;

namespace {

// Buttons are numbered from zero in these texts, so this is the middle one, Btn1.
const std::string kTap1 = "第1個按鈕 呼叫主控台執行 點擊事件";
const std::string kHold1 = "第1個按鈕 呼叫主控台執行 長按事件";

class TestEventTest : public qvtest::UiTest {
protected:
    // Needs any earlier canvas to be gone, since the buttons are found by path. The groups are
    // filled in before the first frame, in which the component shows the sold-out state, and the
    // log is cleared last so that set-up lines do not count.
    void Make(bool secondInteractable, float pressTimeLimit) {
        engine::Object* canvas = MakeCanvas("Canvas")->object();
        engine::Object* holder = world().CreateObject("Events", canvas);
        events = holder->AddComponent<TestEvent>();
        events->pressTimeLimit = pressTimeLimit;
        for (int i = 0; i < 3; ++i) {
            // Centres at -300, 0 and 300 with a width of 200 leave gaps of 100, so a press hits
            // one button only.
            engine::Object* button = UiBuilder::CreateImage(canvas, "Btn" + std::to_string(i),
                                                            {-300.f + 300.f * i, 0.f}, {200.f, 200.f})
                                         ->object();
            BtnGroup& g = events->btnGroups[static_cast<size_t>(i)];
            g.objBtn = button;
            g.canvasGroupPressed = UiBuilder::CreatePanel(button, "Pressed", {0.f, 0.f}, {10.f, 10.f})
                                       ->GetComponent<engine::CanvasGroup>();
            // Both overlays start hidden, so an alpha of 1 seen later must come from the
            // component.
            g.canvasGroupPressed->setAlpha(0.f);
            g.canvasGroupSoldOut = UiBuilder::CreatePanel(button, "SoldOut", {0.f, 0.f}, {10.f, 10.f})
                                       ->GetComponent<engine::CanvasGroup>();
            g.canvasGroupSoldOut->setAlpha(0.f);
        }
        events->btnGroups[1].isInteractable = secondInteractable;
        stepFrames(1);
        log().Clear();
    }

    // The component's own lines, in order.
    std::vector<std::string> Lines() {
        std::vector<std::string> out;
        // The press and release lines must match whole; the tap and hold lines are known by the
        // word for button inside them.
        for (const auto& l : log().lines()) {
            if (l.text == "點" || l.text == "放" || l.text.find("按鈕") != std::string::npos)
                out.push_back(l.text);
        }
        return out;
    }

    TestEvent* events = nullptr;
};

TEST_F(TestEventTest, APressLogsItsLinesByHowLongItLastedAndWhetherTheButtonTakesIt) {
    struct Case {
        const char* name;
        float seconds;
        bool interactable;
        float limit;
        std::vector<std::string> expect;
    };
    // Tap and hold are judged separately, so a press can be both or neither: 0.35 s is over a
    // limit of 0.2 and under half a second, while 0.8 s is under a limit of 1.0 but too long for a
    // tap.
    const std::vector<Case> cases = {
        {"short press taps", 0.2f, true, 0.5f, {"點", "放", kTap1}},
        {"0.8 s hold: press, hold, release, no tap", 0.8f, true, 0.5f, {"點", kHold1, "放"}},
        // The tap test is a fixed half second, not the hold limit.
        {"longer limit: 0.8 s is neither", 0.8f, true, 1.0f, {"點", "放"}},
        {"shorter limit: the hold fires and the release still taps",
         0.35f,
         true,
         0.2f,
         {"點", kHold1, "放", kTap1}},
        {"sold out: a tap does nothing", 0.2f, false, 0.5f, {"點", "放"}},
        {"sold out: a hold does nothing", 0.8f, false, 0.5f, {"點", "放"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make(c.interactable, c.limit);
        EXPECT_FLOAT_EQ(events->btnGroups[1].canvasGroupSoldOut->alpha(), c.interactable ? 0.f : 1.f);
        EXPECT_FLOAT_EQ(events->btnGroups[0].canvasGroupSoldOut->alpha(), 0.f);
        ASSERT_TRUE(driver().Hold("Canvas/Btn1", c.seconds));
        stepFrames(2);
        // Read while the press still lasts, which the shortest one, 0.2 s, must outlive. The
        // overlay shows for a sold-out button too.
        EXPECT_FLOAT_EQ(events->btnGroups[1].canvasGroupPressed->alpha(), 1.f);
        Settle();
        stepFrames(1);
        EXPECT_EQ(Lines(), c.expect);
        EXPECT_FLOAT_EQ(events->btnGroups[1].canvasGroupPressed->alpha(), 0.f);
        EXPECT_FALSE(events->isPress());
        // The parent is the canvas, so buttons and component go together and the path names the
        // next case's button.
        world().Destroy(events->object()->parent());
        stepFrames(1);
    }
}

TEST_F(TestEventTest, EachButtonNamesItsOwnIndex) {
    Make(true, 0.5f);
    // Covers the outer buttons, the middle one being used in the other test. A tap and then a hold
    // on the same button also show that the first press leaves nothing behind for the second.
    for (int i : {2, 0}) {
        log().Clear();
        Press("Canvas/Btn" + std::to_string(i));
        ASSERT_TRUE(driver().Hold("Canvas/Btn" + std::to_string(i), 0.8f));
        Settle();
        stepFrames(1);
        std::string n = std::to_string(i);
        EXPECT_EQ(Lines(),
                  (std::vector<std::string>{"點", "放", "第" + n + "個按鈕 呼叫主控台執行 點擊事件", "點",
                                            "第" + n + "個按鈕 呼叫主控台執行 長按事件", "放"}));
    }
}

}  // namespace
