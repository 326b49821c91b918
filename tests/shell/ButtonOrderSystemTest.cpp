/*
 * Simulates presses on a two-button cell and checks whether each one ends as a tap, a hold or
 * neither. Pointer input reaches a ButtonOrder relay on the button, whose callbacks call
 * PressDown, PressUp and EventClick on the cell. The ButtonOrderSystem base keeps one timed press
 * for the whole cell, so the button index and the counted time are shared by both buttons.
 * EventClick compares that time with pressTimeLimit for a tap, and the base calls EventLoneClick
 * for a hold. The last test covers Btn_forShowInfo on its own.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiRect.h"
#include "shell/widgets/BtnGroup.h"
#include "shell/widgets/Btn_forShowInfo.h"
#include "shell/widgets/ButtonOrder.h"
#include "shell/widgets/ButtonOrderSystem.h"
#include "support/UiTest.h"

using engine::UiBuilder;

namespace {

// A shop-like cell with two buttons, following the cells' pattern: the relay's down shows the
// highlight and times the press, its up hides it, its click taps when interactable and short.
class TwoButtonCell : public ButtonOrderSystem {
public:
    using ButtonOrderSystem::EventClick;
    std::array<BtnGroup, 2> groups;
    std::vector<std::string> events;

    void Press(int i) { EventPointerDown(i); }
    void Release(int i) { PressUp(i); }

protected:
    void OnCreate() override {
        InitializeBtnOder();
        InitializeBtnEvent();
    }
    void InitializeBtnOder() override {
        for (int i = 0; i < 2; ++i) {
            // objBtn is dereferenced here, so both groups must be wired before OnCreate runs. The
            // lambdas copy i, as the loop variable is gone by the time a pointer event arrives.
            auto* relay = groups[static_cast<size_t>(i)].objBtn->AddComponent<ButtonOrder>();
            relay->AcPointClick = [this, i] { EventClick(i); };
            relay->AcPointDown = [this, i] { PressDown(i); };
            relay->AcPointUp = [this, i] { PressUp(i); };
        }
    }
    void InitializeBtnEvent() override {
        for (int i = 0; i < 2; ++i) {
            BtnGroup& g = groups[static_cast<size_t>(i)];
            g.SelectEvent = [this, i] { events.push_back("tap " + std::to_string(i)); };
            g.PetInfoFrameEvent = [this, i] { events.push_back("hold " + std::to_string(i)); };
            // The cover's alpha is worked out once, at creation; changing isInteractable later
            // affects taps but leaves the cover as it was.
            if (auto* cover = g.canvasGroupSoldOut.get()) cover->setAlpha(g.isInteractable ? 0.f : 1.f);
        }
    }
    void EventClick(int _btnIndex) override {
        BtnGroup& g = groups[static_cast<size_t>(_btnIndex)];
        // EventPointerUp leaves the count in place, so it can be compared here whichever of up and
        // click comes first. A count equal to the limit is still a tap: with a limit of 0.5, 0.5
        // taps and 0.53125 does not.
        if (g.isInteractable && _pressTimeCount <= pressTimeLimit && g.SelectEvent) g.SelectEvent();
    }
    void EventLoneClick() override {
        // btnIndex comes from the base's press state, not from an argument, so it is checked
        // against the two groups before it indexes the array.
        if (btnIndex < 0 || btnIndex > 1) return;
        BtnGroup& g = groups[static_cast<size_t>(btnIndex)];
        if (g.PetInfoFrameEvent) g.PetInfoFrameEvent();
    }

private:
    void PressDown(int i) {
        if (auto* pressed = groups[static_cast<size_t>(i)].canvasGroupPressed.get()) pressed->setAlpha(1.f);
        EventPointerDown(i);
    }
    void PressUp(int i) {
        if (auto* pressed = groups[static_cast<size_t>(i)].canvasGroupPressed.get()) pressed->setAlpha(0.f);
        EventPointerUp();
    }
};

class ButtonOrderSystemTest : public qvtest::UiTest {
protected:
    void MakeCell() {
        engine::Object* canvas = MakeCanvas("Canvas")->object();
        engine::Object* cellObject = world().CreateObject("Cell", canvas);
        cellObject->AddComponent<engine::UiRect>();
        cellObject->SetActive(false);  // wired before its creation step, as a scene build does
        cell = cellObject->AddComponent<TwoButtonCell>();
        for (int i = 0; i < 2; ++i) {
            engine::Image* image = UiBuilder::CreateImage(cellObject, "Btn" + std::to_string(i),
                                                          {i == 0 ? -300.f : 300.f, 0.f}, {200.f, 200.f});
            BtnGroup& g = cell->groups[static_cast<size_t>(i)];
            g.objBtn = image->object();
            g.canvasGroupPressed =
                UiBuilder::CreatePanel(image->object(), "Pressed", {0.f, 0.f}, {10.f, 10.f})
                    ->GetComponent<engine::CanvasGroup>();
            g.canvasGroupPressed->setAlpha(0.f);
            g.canvasGroupSoldOut =
                UiBuilder::CreatePanel(image->object(), "SoldOut", {0.f, 0.f}, {10.f, 10.f})
                    ->GetComponent<engine::CanvasGroup>();
        }
        cellObject->SetActive(true);
        stepFrames(1);
    }
    static engine::Vector2 ButtonAt(int i) { return At({i == 0 ? -300.f : 300.f, 0.f}); }

    TwoButtonCell* cell = nullptr;
};

// One press on button 0. The frame rate and the limit set the threshold, and heldFrames decides
// when the up arrives. holdAfter is -1 where no hold is expected, which skips the frame check.
struct HoldCase {
    const char* name;
    int fps;
    float limit;
    int heldFrames;      // frames from the press's frame to the release's
    const char* expect;  // "tap 0", "hold 0" or "" (neither)
    int holdAfter;       // frames after the press at which the hold fires
};

// Frame lengths are powers of two, so the counted time is exact at the limit.
TEST_F(ButtonOrderSystemTest, HoldTimingFollowsTheLimitTheHeldTimeAndTheFrameStep) {
    // At 32 frames per second and a limit of 0.5, the press's own frame counts 1/32. A release 16
    // frames later finds 16/32, equal to the limit, and taps. If still held, that frame's update
    // makes it 17/32, so a release at 17 is too late for a tap, yet it clears the press before the
    // hold can fire in that frame. Held for 18, the hold fires at frame 17. Likewise 16 frames per
    // second gives 8 + 1 = 9, and 64 with a limit of 0.25 gives 16 + 1 = 17.
    const std::vector<HoldCase> cases = {
        {"short press taps", 32, 0.5f, 10, "tap 0", -1},
        {"0.8 s holds once, in the first frame past the limit", 32, 0.5f, 26, "hold 0", 17},
        {"count at the limit still taps", 32, 0.5f, 16, "tap 0", -1},
        {"released in the frame after the count passed the limit: neither", 32, 0.5f, 17, "", -1},
        {"one frame later it holds", 32, 0.5f, 18, "hold 0", 17},
        {"limit 1.0 makes 0.8 s a tap", 32, 1.0f, 26, "tap 0", -1},
        {"slower frames", 16, 0.5f, 13, "hold 0", 9},
        {"faster frames", 64, 0.25f, 40, "hold 0", 17},
    };
    for (const HoldCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Application::setTargetFrameRate(c.fps);
        stepFrames(1);
        MakeCell();
        cell->pressTimeLimit = c.limit;
        int64_t holdFrame = -1;
        // Replaces the handler that InitializeBtnEvent installed, so it has to come after
        // MakeCell; it records the same text and also the frame number.
        cell->groups[0].PetInfoFrameEvent = [&] {
            cell->events.push_back("hold 0");
            holdFrame = world().clock().frameCount();
        };
        input().InjectPointerDown(ButtonAt(0));
        stepFrames(1);
        int64_t pressFrame = world().clock().frameCount();
        EXPECT_TRUE(cell->isPress());
        EXPECT_FLOAT_EQ(cell->groups[0].canvasGroupPressed->alpha(), 1.f);
        // The press frame has already run and the release takes a frame of its own: for 26 held
        // frames, 25 are stepped here and the up lands on pressFrame + 26.
        stepFrames(c.heldFrames - 1);
        input().InjectPointerUp(ButtonAt(0));
        stepFrames(1);
        ASSERT_EQ(world().clock().frameCount(), pressFrame + c.heldFrames);
        std::vector<std::string> expected;
        if (*c.expect) expected.push_back(c.expect);
        EXPECT_EQ(cell->events, expected);
        if (c.holdAfter >= 0) {
            EXPECT_EQ(holdFrame, pressFrame + c.holdAfter);
        }
        EXPECT_FALSE(cell->isPress());
        EXPECT_FLOAT_EQ(cell->groups[0].canvasGroupPressed->alpha(), 0.f);
        // Removes the whole canvas, the cell's parent, so that the next case starts without this
        // one's buttons.
        world().Destroy(cell->object()->parent());
        stepFrames(1);
    }
}

TEST_F(ButtonOrderSystemTest, ASecondDownDuringAPressIsIgnoredAndKeepsTheFirstButton) {
    MakeCell();
    input().InjectPointerDown(ButtonAt(0));
    stepFrames(5);
    // A second finger on the other button: its relay's down reaches the cell while the first is timed.
    cell->groups[1].objBtn->GetComponent<ButtonOrder>()->AcPointDown();
    EXPECT_EQ(cell->pressedButton(), 0);
    float counted = cell->pressTimeCount();
    stepFrames(20);
    EXPECT_GT(cell->pressTimeCount(), counted) << "the first press's timing was not restarted";
    EXPECT_EQ(cell->events, (std::vector<std::string>{"hold 0"}));
    input().InjectPointerUp(ButtonAt(0));
    stepFrames(1);
    // The count is past the limit by now, so the release adds no tap after the hold.
    EXPECT_EQ(cell->events, (std::vector<std::string>{"hold 0"}));
}

TEST_F(ButtonOrderSystemTest, AnUpWithoutADownOnlyClearsThePress) {
    MakeCell();
    input().InjectTap(ButtonAt(1));
    stepFrames(1);
    ASSERT_EQ(cell->events, (std::vector<std::string>{"tap 1"}));
    float counted = cell->pressTimeCount();
    // EventPointerUp takes no index, so releasing button 0 leaves pressedButton at 1, the last one
    // pressed.
    cell->Release(0);
    EXPECT_FALSE(cell->isPress());
    EXPECT_FLOAT_EQ(cell->pressTimeCount(), counted);
    EXPECT_EQ(cell->pressedButton(), 1);
    stepFrames(30);
    EXPECT_EQ(cell->events, (std::vector<std::string>{"tap 1"}));
}

TEST_F(ButtonOrderSystemTest, ANonInteractableButtonDoesNotTapButStillShowsItsInformation) {
    MakeCell();
    // EventClick reads the flag at click time, so setting it after creation is enough.
    // EventLoneClick does not look at it, which is why the hold below still reports.
    cell->groups[0].isInteractable = false;
    input().InjectTap(ButtonAt(0));
    stepFrames(1);
    EXPECT_TRUE(cell->events.empty());
    input().InjectPointerDown(ButtonAt(0));
    stepFrames(20);
    input().InjectPointerUp(ButtonAt(0));
    stepFrames(1);
    EXPECT_EQ(cell->events, (std::vector<std::string>{"hold 0"}));
}

TEST_F(ButtonOrderSystemTest, ShowInfoButtonTakesItsImageAndFirstLabelAndSetsThem) {
    engine::Object* canvas = MakeCanvas("Canvas")->object();
    engine::Button* button = UiBuilder::CreateButton(canvas, "Info", "old", {0.f, 0.f}, {200.f, 100.f});
    auto* info = button->object()->AddComponent<Btn_forShowInfo>();
    engine::Object* bare = UiBuilder::CreateImage(canvas, "Bare", {0.f, 400.f}, {10.f, 10.f})->object();
    auto* withoutButton = bare->AddComponent<Btn_forShowInfo>();
    stepFrames(1);
    int clicks = 0;
    info->SetEvent([&] { ++clicks; });
    info->SetDetail("pet_07", "A cat");
    EXPECT_EQ(button->GetComponent<engine::Image>()->sprite, "pet_07");
    EXPECT_EQ(button->object()->Find("Text")->GetComponent<engine::Label>()->text, "A cat");
    Press("Canvas/Info");
    EXPECT_EQ(clicks, 1);
    // Without a button the icon is not taken and SetEvent has nothing to add to.
    withoutButton->SetEvent([&] { ++clicks; });
    withoutButton->SetDetail("x", "y");
    EXPECT_EQ(bare->GetComponent<engine::Image>()->sprite, "");
}

}  // namespace
