/*
 * Drives QZVPageControl, which turns the pages of a horizontal strip by swipes or by FadeLeft and
 * FadeRight. Initial sizes strip and pages and, with PointEffect, builds the dots, so it has to
 * run after the pages are added and again when they change. A release compares the strip's
 * position with a limit, may change Page and raise PageEvent, and brings the strip to its rest, at
 * once or as a slide under SmoothTurn. Page n rests at -720 * n, less the mask shift. Frames last
 * 1/30 s, so durations are counted in frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiRect.h"
#include "shell/widgets/QZVPageControl.h"
#include "support/UiTest.h"

using engine::UiBuilder;
using engine::UiRect;
using engine::Vector2;
using QZV_Script::QZVPageControl;

namespace {

// A page area 720 x 1280 holding the strip, dots under a row of their own, and the control on
// the page area, as the role-selection scene wires it.
class QZVPageControlTest : public qvtest::UiTest {
protected:
    QZVPageControlTest() {
        canvas = MakeCanvas("Canvas")->object();
        main = UiBuilder::CreateRect(canvas, "MainPage", {0.f, 0.f}, {720.f, 1280.f});
        strip = UiBuilder::CreateRect(main->object(), "Strip", {0.f, 0.f}, {100.f, 100.f});
        dots = UiBuilder::CreateRect(canvas, "Dots", {0.f, -700.f}, {400.f, 40.f})->object();
        control = main->object()->AddComponent<QZVPageControl>();
        control->MainPage = main;
        control->RectChild = strip;
        control->PointGP = dots;
        // A function and not a finished object, so a new dot can be made for each page.
        control->PointPrefab = engine::ObjectTemplate("Dot", [](engine::World& w) {
            engine::Object* o = w.CreateObject("Dot");
            o->AddComponent<UiRect>()->extraSize = {20.f, 20.f};
            o->AddComponent<engine::Image>();
            return o;
        });
        control->PageEvent.AddListener([this] { ++events; });
    }
    void AddPages(int n) {
        // Pages start at 10 x 10, so the 720 x 1280 expected later can only come from Initial.
        for (int i = 0; i < n; ++i) UiBuilder::CreateRect(strip->object(), "Page", {0.f, 0.f}, {10.f, 10.f});
    }
    float StripX() const { return strip->anchoredPosition().x; }
    // Press, let the scene's scrolling leave the strip at x, release dx further along.
    void Swipe(float stripX, float dx) {
        input().InjectPointerDown({600.f, 900.f});
        stepFrames(1);
        strip->setAnchoredPosition({stripX, 0.f});
        // The sign of dx gives the direction. How far the strip was dragged is read from its own
        // position: with the strip at -100, a finger travel of 200 still does not flip the page.
        input().InjectPointerUp({600.f + dx, 900.f});
        stepFrames(1);
    }
    // at() throws for a dot that does not exist, where [] would read past the end.
    float DotScale(size_t i) const { return control->Point_rect.at(i)->object()->localScale.x; }

    engine::Object* canvas;
    UiRect* main;
    UiRect* strip;
    engine::Object* dots;
    QZVPageControl* control;
    int events = 0;
};

TEST_F(QZVPageControlTest, InitialSizesTheStripAndEveryPageFromThePageArea) {
    AddPages(3);
    control->Initial();
    // Three pages of 720 make 2160; the height is that of the page area.
    EXPECT_EQ(strip->size(), (Vector2{2160.f, 1280.f}));
    for (engine::Object* page : strip->object()->children()) {
        EXPECT_EQ(page->GetComponent<UiRect>()->size(), (Vector2{720.f, 1280.f}));
    }
    EXPECT_FLOAT_EQ(control->childWidth, 720.f);
    EXPECT_EQ(control->GetPage(), 0);
    EXPECT_FLOAT_EQ(StripX(), 0.f);            // not moved
    EXPECT_TRUE(control->Point_rect.empty());  // no dots without PointEffect
}

TEST_F(QZVPageControlTest, InitialOnAStripWithoutPagesDoesNothing) {
    // Switched on so that the missing dots are due to the empty strip and not to the setting.
    control->PointEffect = true;
    control->Initial();
    EXPECT_EQ(strip->size(), (Vector2{100.f, 100.f}));
    EXPECT_FLOAT_EQ(control->childWidth, 0.f);
    EXPECT_EQ(dots->childCount(), 0);
}

TEST_F(QZVPageControlTest, ReleaseDecidesByHowFarTheStripWasDragged) {
    struct Case {
        const char* what;
        int page;
        float mask;
        float stripX, dx;
        int expectedPage;
        float expectedRest;
        int expectedEvents;
    };
    // Three pages 720 wide; a fifth of a page is 144.
    for (const Case& c : {
             // Going left, the limit is the page's rest less 144: on page 0, -144 flips and -100
             // returns. Going right from page 1 it is -720 + 144 = -576, so -500 flips and -600
             // returns. On page 0 the limit to the right is 0; beyond it the page stays but the
             // event is raised. A mask shift of 50 moves rests and limits by -50, so the left
             // limit on page 0 becomes -194: -190 returns to -50 and -200 flips to -770.
             Case{"left past a fifth flips", 0, 0.f, -150.f, -200.f, 1, -720.f, 1},
             Case{"left exactly a fifth flips", 0, 0.f, -144.f, -200.f, 1, -720.f, 1},
             Case{"left short of a fifth returns", 0, 0.f, -100.f, -200.f, 0, 0.f, 0},
             Case{"right past a fifth on page 1 flips", 1, 0.f, -500.f, 200.f, 0, 0.f, 1},
             Case{"right short of a fifth on page 1 returns", 1, 0.f, -600.f, 200.f, 1, -720.f, 0},
             Case{"right past 0 on page 0 stays and still counts", 0, 0.f, 10.f, 200.f, 0, 0.f, 1},
             Case{"right short of 0 on page 0 returns", 0, 0.f, -10.f, 200.f, 0, 0.f, 0},
             Case{"left past the last page stays and still counts", 2, 0.f, -1600.f, -200.f, 2, -1440.f, 1},
             Case{"the mask shift moves the threshold", 0, 50.f, -190.f, -200.f, 0, -50.f, 0},
             Case{"the mask shift moves the rest", 0, 50.f, -200.f, -200.f, 1, -770.f, 1},
             Case{"the mask shift on page 1 flips", 1, 50.f, -620.f, 200.f, 0, -50.f, 1},
             Case{"the mask shift on page 1 returns", 1, 50.f, -630.f, 200.f, 1, -770.f, 0},
         }) {
        engine::ObjectTemplate::DestroyChildren(strip->object());
        AddPages(3);
        control->MaskSmoothValue = c.mask;
        // Runs after the pages are added and the mask shift is set, since it prepares the strip
        // for both.
        control->Initial();
        // Assigned directly, and Swipe places the strip itself, so no earlier turns are needed to
        // start on this page.
        control->Page = c.page;
        // Cleared just before the swipe, so earlier cases do not add to the count.
        events = 0;
        Swipe(c.stripX, c.dx);
        EXPECT_EQ(control->GetPage(), c.expectedPage) << c.what;
        EXPECT_FLOAT_EQ(StripX(), c.expectedRest) << c.what;
        EXPECT_FLOAT_EQ(strip->anchoredPosition().y, 0.f) << c.what;
        EXPECT_EQ(events, c.expectedEvents) << c.what;
    }
}

TEST_F(QZVPageControlTest, WorkedSwipeSlidesToTheNextPageOverHalfASecond) {
    AddPages(3);
    control->SmoothTurn = true;
    control->Initial();
    Swipe(-150.f, -300.f);
    // Page and event change with the release, while the strip is still on its way.
    EXPECT_EQ(control->GetPage(), 1);
    EXPECT_EQ(events, 1);
    stepFrames(7);
    EXPECT_LT(StripX(), -150.f);
    EXPECT_GT(StripX(), -720.f);
    stepFrames(7);  // 15 frames in all: 0.5 s
    // Swipe stepped the first frame itself. After 15 frames the strip is still short of its rest,
    // and the frame after that puts it exactly there.
    EXPECT_GT(StripX(), -720.f);
    stepFrames(1);
    EXPECT_FLOAT_EQ(StripX(), -720.f);
}

TEST_F(QZVPageControlTest, ShortDragSlidesBackWithoutAnEvent) {
    AddPages(3);
    control->SmoothTurn = true;
    control->Initial();
    Swipe(-100.f, -300.f);
    // With the frame inside Swipe these make 16, enough for a slide to finish.
    stepFrames(15);
    EXPECT_FLOAT_EQ(StripX(), 0.f);
    EXPECT_EQ(control->GetPage(), 0);
    EXPECT_EQ(events, 0);
}

TEST_F(QZVPageControlTest, ANewSwipeStopsTheRunningSlide) {
    AddPages(3);
    control->SmoothTurn = true;
    control->Initial();
    Swipe(-150.f, -300.f);
    stepFrames(3);
    float midway = StripX();
    // Page is already 1 while the strip is still between the two rests, so this swipe is judged
    // from page 1.
    Swipe(midway, 300.f);  // right, past the page-1 threshold: back to page 0
    EXPECT_EQ(control->GetPage(), 0);
    stepFrames(15);
    EXPECT_FLOAT_EQ(StripX(), 0.f);  // the old slide to -720 did not win
}

TEST_F(QZVPageControlTest, ATapChangesNothing) {
    AddPages(3);
    control->SmoothTurn = true;
    control->Initial();
    // Away from the rests 0, -720 and -1440 and past the left limit of -144, so a tap taken for a
    // swipe would move the strip.
    strip->setAnchoredPosition({-300.f, 0.f});
    Tap({600.f, 900.f});
    stepFrames(15);
    EXPECT_EQ(control->GetPage(), 0);
    EXPECT_FLOAT_EQ(StripX(), -300.f);
    EXPECT_EQ(events, 0);
}

TEST_F(QZVPageControlTest, FadeRightOnTheLastPageKeepsItSlidesBackAndStillRaisesTheEvent) {
    AddPages(3);
    control->SmoothTurn = true;
    control->Initial();
    control->Page = 2;
    // Page 2 rests at 2 * -720 = -1440; starting 40 off it gives the slide back some way to go.
    strip->setAnchoredPosition({-1400.f, 0.f});
    control->FadeRight();
    EXPECT_EQ(control->GetPage(), 2);
    EXPECT_EQ(events, 1);
    stepFrames(15);
    EXPECT_FLOAT_EQ(StripX(), -1440.f);
}

TEST_F(QZVPageControlTest, FadeLeftAndRightMoveUnconditionally) {
    AddPages(3);
    control->Initial();
    control->FadeRight();
    EXPECT_EQ(control->GetPage(), 1);
    EXPECT_FLOAT_EQ(StripX(), -720.f);  // jumps without SmoothTurn
    control->FadeRight();
    control->FadeLeft();
    EXPECT_EQ(control->GetPage(), 1);
    control->FadeLeft();
    // Already on page 0, this call stays there and still counts: two moves right and three left
    // make the five events.
    control->FadeLeft();
    EXPECT_EQ(control->GetPage(), 0);
    EXPECT_FLOAT_EQ(StripX(), 0.f);
    EXPECT_EQ(events, 5);
}

TEST_F(QZVPageControlTest, FadeLeftAndRightDoNothingOnAStripOfOnePage) {
    AddPages(1);
    control->Initial();
    // Off its rest on purpose: with one page the calls return early, without the slide back or the
    // event that the end of a longer strip gives.
    strip->setAnchoredPosition({-30.f, 0.f});
    control->FadeRight();
    control->FadeLeft();
    EXPECT_EQ(control->GetPage(), 0);
    EXPECT_FLOAT_EQ(StripX(), -30.f);
    EXPECT_EQ(events, 0);
}

TEST_F(QZVPageControlTest, DotsShowTheCurrentPageEnlargedAndFollowAMoveWithinAQuarterSecond) {
    AddPages(4);
    control->PointEffect = true;
    control->Initial();
    ASSERT_EQ(control->Point_rect.size(), 4u);
    EXPECT_EQ(dots->childCount(), 4);
    EXPECT_FLOAT_EQ(DotScale(0), 1.5f);
    for (size_t i = 1; i < 4; ++i) EXPECT_FLOAT_EQ(DotScale(i), 1.f);

    control->FadeRight();
    control->FadeRight();
    ASSERT_EQ(control->GetPage(), 2);
    // Four frames are about 0.133 s of the 0.25 s, so the growing and the shrinking dot are both
    // between 1 and 1.5.
    stepFrames(4);
    EXPECT_GT(DotScale(2), 1.f);
    EXPECT_LT(DotScale(2), 1.5f);
    EXPECT_LT(DotScale(0), 1.5f);
    EXPECT_GT(DotScale(0), 1.f);
    stepFrames(4);  // 8 frames: past 0.25 s
    // Dot 1 belonged to the current page between the two turns, so it is checked as well and must
    // not stay enlarged.
    for (size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(DotScale(i), i == 2 ? 1.5f : 1.f) << "dot " << i;
}

TEST_F(QZVPageControlTest, DotsAreLinearAndAFailedSwipeLeavesThem) {
    AddPages(2);
    control->PointEffect = true;
    control->Initial();
    control->FadeRight();
    stepFrames(4);  // 4/30 of 0.25 s
    // The dot grows by 0.5 in 0.25 s: 0.5 * 0.1333 / 0.25 = 0.267, so its scale is about 1.267 by
    // now.
    EXPECT_NEAR(DotScale(1), 1.f + 0.5f * (4.f / 30.f) / 0.25f, 1e-4f);
    stepFrames(10);
    // Page 1 flips to the right from -576 on, and -760 is well short of that.
    Swipe(-760.f, 300.f);  // right but short of a fifth: no move
    stepFrames(10);
    EXPECT_FLOAT_EQ(DotScale(1), 1.5f);
    EXPECT_FLOAT_EQ(DotScale(0), 1.f);
}

TEST_F(QZVPageControlTest, InitialAgainRebuildsTheDotsInsteadOfAddingASet) {
    AddPages(4);
    control->PointEffect = true;
    control->Initial();
    control->Initial();
    stepFrames(1);
    // Both are counted: Point_rect must not keep entries of the first set, and the first set's
    // objects must have left the parent.
    EXPECT_EQ(control->Point_rect.size(), 4u);
    EXPECT_EQ(dots->childCount(), 4);
    control->FadeRight();
    // Eight frames, past 0.25 s, show that a turn scales the rebuilt dots.
    stepFrames(8);
    EXPECT_FLOAT_EQ(DotScale(1), 1.5f);
    EXPECT_FLOAT_EQ(DotScale(0), 1.f);
}

TEST_F(QZVPageControlTest, InitialKeepsThePageWithinThePagesThatExist) {
    AddPages(4);
    control->PointEffect = true;
    control->Initial();
    control->Page = 3;
    engine::ObjectTemplate::DestroyChildren(strip->object());
    AddPages(2);
    // Page 3 is gone with two pages left, so Initial brings Page back to the last one, 1. Without
    // that, the FadeLeft below would not end on page 0.
    control->Initial();
    stepFrames(1);
    EXPECT_EQ(control->GetPage(), 1);
    ASSERT_EQ(control->Point_rect.size(), 2u);
    EXPECT_FLOAT_EQ(DotScale(1), 1.5f);  // the dot of the page it is on
    EXPECT_FLOAT_EQ(DotScale(0), 1.f);
    control->FadeLeft();
    EXPECT_EQ(control->GetPage(), 0);
    EXPECT_FLOAT_EQ(StripX(), 0.f);
}

}  // namespace
