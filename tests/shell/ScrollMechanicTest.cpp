/*
 * Drives a ScrollMechanic wheel frame by frame in a small built scene and checks where its column
 * stands, which item it reports and how its labels look. The fixture wires camera, canvas, column
 * and item template; a test then usually steps one frame so the wheel measures itself, calls
 * Initialize, and steps again so the centre item and label looks are worked out. Drags go in as
 * injected pointer input, one frame a move, and are read back from the column's anchored y and the
 * wheel's inertia. At the fixture's sizes child n is centred at y = 27 * n, the rule behind the
 * resting offsets.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "engine/math/Curve.h"
#include "engine/standins/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiRect.h"
#include "shell/widgets/AutoSizeLayout.h"
#include "shell/widgets/ScrollMechanic.h"
#include "support/UiTest.h"

using engine::UiBuilder;
using engine::UiRect;
using engine::Vector2;

namespace {

// The number in a text is the item's index, so Items(3) ends with "Item 2" and a label can be
// matched to the child named "2".
std::vector<std::string> Items(int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back("Item " + std::to_string(i));
    return out;
}

// A wheel 300 x 135 at the screen's centre over a full-screen canvas (one canvas unit a pixel),
// its column anchored at its top, items 27 high whose first child carries the label; both curves
// straight lines from 0 to 1.
class ScrollMechanicTest : public qvtest::UiTest {
protected:
    ScrollMechanicTest() {
        // The batch spans the whole wiring: the wheel is added first and only then gets its
        // references, curves and template, so a new setting belongs before EndCreationBatch with
        // the others.
        world().BeginCreationBatch();
        engine::Object* cam = world().CreateObject("Main Camera");
        cam->setTag(engine::Camera::kMainCameraTag);
        auto* camera = cam->AddComponent<engine::Camera>();
        canvas = MakeCanvas("Canvas")->object();
        wheelImage = UiBuilder::CreateImage(canvas, "Wheel", {0.f, 0.f}, {300.f, 135.f});
        wheelRect = wheelImage->GetComponent<UiRect>();
        content = UiBuilder::CreateRect(wheelImage->object(), "Content", {0.f, 0.f}, {300.f, 0.f});
        // Pivot and anchors both sit at the top middle, so the anchored y is how far the column
        // has moved up from the wheel's top edge. At y = 0 the top pad of 54 plus half an item,
        // 13.5, puts item 0 at 67.5, the wheel's middle.
        content->pivot = {0.5f, 1.f};
        content->anchorMin = content->anchorMax = {0.5f, 1.f};
        content->setAnchoredPosition({0.f, 0.f});
        layout = content->object()->AddComponent<AutoSizeLayout>();
        wheel = wheelImage->object()->AddComponent<ScrollMechanic>();
        wheel->camera = camera;
        wheel->targetCanvas = canvas->GetComponent<UiRect>();
        wheel->contentTarget = content;
        wheel->contentSize = layout;
        wheel->curve = engine::Curve::Linear(0.f, 0.f, 1.f, 1.f);
        wheel->curveShift = engine::Curve::Linear(0.f, 0.f, 1.f, 1.f);
        // The tests rely on this shape: a UiRect on the item itself, whose size is checked after a
        // fill, and the label on its child 0, where Label() looks for it.
        wheel->templateValues = engine::ObjectTemplate("Value", [](engine::World& w) {
            engine::Object* item = w.CreateObject("Value");
            auto* r = item->AddComponent<UiRect>();
            r->anchorMin = r->anchorMax = {0.5f, 1.f};
            engine::Object* text = UiBuilder::CreateStretched(item, "Text")->object();
            auto* label = text->AddComponent<engine::RichLabel>();
            label->raycastTarget = false;
            return item;
        });
        world().EndCreationBatch();
    }
    float Y() const { return content->anchoredPosition().y; }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (engine::Object* c : content->object()->children()) out.push_back(c->name());
        return out;
    }
    // Needs an index below the column's child count and an item built by the fixture's template.
    engine::RichLabel* Label(int child) const {
        return content->object()->GetChild(child)->GetChild(0)->GetComponent<engine::RichLabel>();
    }
    // std::remainder gives the signed distance to the nearest multiple, so 80.995 counts as -0.005
    // off and passes, where a plain modulo would give 26.995. The 27 is the fixture's item height;
    // a test with another height can't use this.
    bool AtRest() const { return wheel->inertia == 0.f && std::abs(std::remainder(Y(), 27.f)) < 0.01f; }
    // Presses the wheel and moves far enough to begin a drag; the drag base is taken there.
    void BeginDrag() {
        pointerY = 960.f;
        input().InjectPointerDown({540.f, pointerY});
        stepFrames(1);
        // These 12 pixels are spent on starting the drag and do not show in the column: from a
        // fill at 81, a following move of -30 gives 51, not 63.
        MoveBy(12.f);
        // A failed ASSERT returns from this helper only; the calling test runs on.
        ASSERT_TRUE(wheel->isDragging);
    }
    void MoveBy(float dy) {
        pointerY += dy;
        input().InjectPointerMove({540.f, pointerY});
        stepFrames(1);
    }
    void Release() {
        input().InjectPointerUp({540.f, pointerY});
        stepFrames(1);
    }

    engine::Object* canvas;
    engine::Image* wheelImage;
    UiRect* wheelRect;
    UiRect* content;
    AutoSizeLayout* layout;
    ScrollMechanic* wheel;
    // The last pointer height sent. MoveBy counts from it, so a test that injects its own press
    // must set it to the same height.
    float pointerY = 960.f;
};

TEST_F(ScrollMechanicTest, BeforeTheFirstFrameTheWheelMeasuresItselfAndPadsItsColumn) {
    struct Case {
        float wheelHeight, itemHeight;
        float middle;
        int countCheck;
        float pad;
    };
    // The count rounds up: 135 / 27 is 5, while 140 / 27 is about 5.2 and gives 6. The pad is the
    // middle less half an item, 70 - 13.5 = 56.5, just enough for the first and last items to
    // reach the centre.
    for (const Case& c : {Case{135.f, 27.f, 67.5f, 5, 54.f}, Case{140.f, 27.f, 70.f, 6, 56.5f},
                          Case{100.f, 20.f, 50.f, 5, 40.f}}) {
        // The measuring under test belongs to a component's first frame, so each case swaps in a
        // new one. It gets only an item height and the layout that receives the pads; the
        // fixture's other references are not carried over.
        world().Destroy(wheel);
        wheelRect->setHeight(c.wheelHeight);
        wheel = wheelImage->object()->AddComponent<ScrollMechanic>();
        wheel->heightTemplate = c.itemHeight;
        wheel->contentSize = layout;
        stepFrames(1);
        EXPECT_FLOAT_EQ(wheel->middle, c.middle) << c.wheelHeight;
        EXPECT_FLOAT_EQ(wheel->heightText, c.itemHeight / 2.f);
        EXPECT_EQ(wheel->countCheck, c.countCheck) << c.wheelHeight;
        EXPECT_FLOAT_EQ(layout->topPad, c.pad) << c.wheelHeight;
        EXPECT_FLOAT_EQ(layout->bottomPad, c.pad) << c.wheelHeight;
    }
}

TEST_F(ScrollMechanicTest, ElasticFillCentresTheFirstTargetAndReportsIt) {
    stepFrames(1);
    wheel->Initialize(Items(10), false, 3);
    // Initialize places the column itself: 3 * 27 = 81 holds before another frame has run. The
    // thirty frames further down show that a centred wheel does not drift.
    EXPECT_FLOAT_EQ(Y(), 81.f);
    EXPECT_TRUE(wheel->isElastic);
    EXPECT_TRUE(wheel->isInitialized);
    EXPECT_EQ(wheel->countTotal, 10);
    EXPECT_EQ(Names(), (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    EXPECT_EQ(content->object()->GetChild(4)->GetComponent<UiRect>()->size(), (Vector2{300.f, 27.f}));
    EXPECT_EQ(Label(4)->text, "Item 4");
    EXPECT_FLOAT_EQ(content->size().y, 54.f + 270.f + 54.f);
    stepFrames(30);
    EXPECT_TRUE(AtRest());
    EXPECT_FLOAT_EQ(Y(), 81.f);
    EXPECT_EQ(wheel->GetCurrentValue(), 3);
}

TEST_F(ScrollMechanicTest, EndlessFillPadsBothEndsAndStartsPastTheLeadingPad) {
    struct Case {
        int items, firstTarget;
        std::vector<std::string> names;
        int padCount;
    };
    // The child at padCount + firstTarget is the one to centre. For four items and target 2 that
    // is child 3 + 2 = 5, named "2", at 5 * 27 = 135. With two items the leading pad is 2, not 3,
    // and the pair is repeated until the column has ten children.
    for (const Case& c : {
             Case{10, 0, {"7", "8", "9", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "1", "2"}, 3},
             Case{10, 4, {"7", "8", "9", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "1", "2"}, 3},
             Case{2, 1, {"0", "1", "0", "1", "0", "1", "0", "1", "0", "1"}, 2},
             Case{3, 0, {"0", "1", "2", "0", "1", "2", "0", "1", "2"}, 3},
             Case{4, 2, {"1", "2", "3", "0", "1", "2", "3", "0", "1", "2"}, 3},
         }) {
        stepFrames(1);
        wheel->Initialize(Items(c.items), true, c.firstTarget);
        EXPECT_EQ(Names(), c.names) << c.items << " items";
        EXPECT_EQ(wheel->padCount, c.padCount) << c.items << " items";
        EXPECT_FALSE(wheel->isElastic);
        EXPECT_FLOAT_EQ(Y(), 27.f * static_cast<float>(c.padCount + c.firstTarget)) << c.items << " items";
        stepFrames(1);  // the centre is found by the frame step
        stepUntil([this] { return AtRest(); });
        EXPECT_EQ(wheel->GetCurrentValue(), c.firstTarget) << c.items << " items";
    }
}

TEST_F(ScrollMechanicTest, RefillingReplacesTheOldItems) {
    stepFrames(1);
    wheel->Initialize(Items(10), false, 0);
    // No frame runs between the two fills, so the old ten must be gone from the child list by the
    // time this call returns.
    wheel->Initialize(Items(3), false, 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_FLOAT_EQ(content->size().y, 54.f + 81.f + 54.f);
}

TEST_F(ScrollMechanicTest, FilledBeforeItsFirstFrameTheWheelStillPadsByWhatFits) {
    // No frame has measured the wheel yet, so this call must find the visible count before it can
    // pad: 3 + 10 + 3 = 16 children.
    wheel->Initialize(Items(10), true, 0);
    EXPECT_EQ(wheel->countCheck, 5);
    EXPECT_EQ(wheel->padCount, 3);
    EXPECT_EQ(content->object()->childCount(), 16);
}

TEST_F(ScrollMechanicTest, TestDataFillsTheWheelAtTheNextFrame) {
    wheel->testData = {"a", "b", "c"};
    wheel->initTest = true;
    EXPECT_FALSE(wheel->isInitialized);
    // This one frame does both the fill and the search for the centre, as the value is already 0
    // after it.
    stepFrames(1);
    EXPECT_FALSE(wheel->initTest);
    EXPECT_TRUE(wheel->isInitialized);
    EXPECT_EQ(Label(1)->text, "b");
    EXPECT_EQ(wheel->GetCurrentValue(), 0);
}

TEST_F(ScrollMechanicTest, LabelsGrowFadeAndShiftByTheirDistanceFromTheCentre) {
    stepFrames(1);
    wheel->Initialize(Items(10), false, 3);
    stepFrames(1);
    struct Case {
        int child;
        float fontSize, alpha, shiftY;
    };
    // One item away: closeness 1 - 27 / 67.5 = 0.6. Two away: 0.2. The item above the centre
    // shifts down, the one below shifts up.
    float a06 = (0.6f - 0.115f) / (1.f - 0.115f);
    float a02 = (0.2f - 0.115f) / (1.f - 0.115f);
    // The curves are straight, so closeness passes through unchanged. For child 2 that makes a
    // font size of 48.2 * 0.6 = 28.92, an alpha of 0.485 / 0.885, about 0.55, and a shift of (1 -
    // 0.6) * 32 = 12.8 downwards.
    for (const Case& c : {Case{3, 48.2f, 1.f, 0.f}, Case{2, 48.2f * 0.6f, a06, -0.4f * 32.f},
                          Case{4, 48.2f * 0.6f, a06, 0.4f * 32.f}, Case{1, 48.2f * 0.2f, a02, -0.8f * 32.f},
                          Case{5, 48.2f * 0.2f, a02, 0.8f * 32.f}}) {
        engine::RichLabel* label = Label(c.child);
        EXPECT_NEAR(label->fontSize, c.fontSize, 1e-3f) << "child " << c.child;
        EXPECT_NEAR(label->color.a, c.alpha, 1e-4f) << "child " << c.child;
        EXPECT_NEAR(label->GetComponent<UiRect>()->anchoredPosition().y, c.shiftY, 1e-3f)
            << "child " << c.child;
        EXPECT_FLOAT_EQ(label->color.r, 1.f);  // the colour stays
    }
    // The first visible item, a whole wheel's half away: nothing shows.
    EXPECT_FLOAT_EQ(Label(0)->fontSize, 0.f);
    EXPECT_FLOAT_EQ(Label(0)->color.a, 0.f);
    // Child 6 lies as far below the centre as child 0 lies above it, 81 each, yet only child 0 was
    // written to. Distance alone does not decide which labels are updated.
    EXPECT_FLOAT_EQ(Label(6)->fontSize, 14.f);  // past the visible items: untouched
    EXPECT_FLOAT_EQ(Label(9)->fontSize, 14.f);
}

TEST_F(ScrollMechanicTest, PaddingNarrowsTheRangeAndTheCurvesShapeTheLooks) {
    wheel->padding = 13.5f;  // closeness measured over 54
    // Flat curves separate the inputs: size is now 48.2 * 0.5 = 24.1 at any distance, and the
    // shift is the full shiftUp for an item above the centre or shiftDown for one below.
    wheel->curve = engine::Curve::Constant(0.f, 1.f, 0.5f);
    wheel->curveShift = engine::Curve::Constant(0.f, 1.f, 1.f);
    wheel->shiftUp = 10.f;
    wheel->shiftDown = 20.f;
    stepFrames(1);
    wheel->Initialize(Items(10), false, 3);
    stepFrames(1);
    EXPECT_NEAR(Label(2)->color.a, (0.5f - 0.115f) / (1.f - 0.115f), 1e-4f);  // 1 - 27 / 54
    EXPECT_FLOAT_EQ(Label(3)->fontSize, 24.1f);
    EXPECT_FLOAT_EQ(Label(2)->GetComponent<UiRect>()->anchoredPosition().y, -10.f);
    EXPECT_FLOAT_EQ(Label(4)->GetComponent<UiRect>()->anchoredPosition().y, 20.f);
    // The size curve still returns 0.5 here, so an alpha of 0 shows that the fade follows
    // closeness itself and not the curve.
    EXPECT_FLOAT_EQ(Label(1)->color.a, 0.f);  // 54 away: fully transparent
}

TEST_F(ScrollMechanicTest, ADragMovesTheColumnWithThePointer) {
    stepFrames(1);
    wheel->Initialize(Items(10), false, 2);
    stepFrames(1);
    BeginDrag();
    float base = Y();
    MoveBy(10.f);
    MoveBy(10.f);
    EXPECT_NEAR(Y(), base + 20.f, 1e-3f);
    // Inertia is the last frame's movement, 10, not the 20 covered since the drag began.
    EXPECT_NEAR(wheel->inertia, 10.f, 1e-3f);
    MoveBy(-5.f);
    EXPECT_NEAR(Y(), base + 15.f, 1e-3f);
}

TEST_F(ScrollMechanicTest, DraggingAnElasticWheelPastItsTopStopsShortOfTheElasticLimit) {
    stepFrames(1);
    wheel->Initialize(Items(10), false, 0);
    stepFrames(1);
    BeginDrag();
    float lowest = Y();
    // Sixty moves ask for 300 units, yet the column ends less than 50 past its end, so the pull
    // must weaken the further out it goes.
    for (int i = 0; i < 60; ++i) {
        MoveBy(-5.f);
        lowest = std::min(lowest, Y());
        // The first move starts from the end itself and is left open; from the second on the
        // column is already outside, and a drag there must leave no inertia to carry on with.
        EXPECT_EQ(wheel->inertia, i == 0 ? wheel->inertia : 0.f);
    }
    EXPECT_GT(lowest, -50.f);
    EXPECT_LT(lowest, -45.f);
    // Big pulls take it to the limit, and there it stays.
    for (int i = 0; i < 5; ++i) MoveBy(-100.f);
    float held = Y();
    EXPECT_NEAR(held, -50.f, 0.5f);
    MoveBy(-100.f);
    EXPECT_FLOAT_EQ(Y(), held);
    Release();
    // Pressed while 50 past the end, a drag moves it no further.
    input().InjectPointerDown({540.f, 960.f});
    stepFrames(1);
    // The column is put at the limit by hand between the press and the first move, so that the
    // drag takes its base there. BeginDrag would press and move in one go and leave no room for
    // this.
    content->setAnchoredPosition({0.f, -50.f});
    pointerY = 960.f;
    MoveBy(-12.f);
    ASSERT_TRUE(wheel->isDragging);
    MoveBy(-30.f);
    EXPECT_FLOAT_EQ(Y(), -50.f);
    Release();
    stepUntil([this] { return AtRest(); });
    EXPECT_NEAR(Y(), 0.f, 0.01f);  // springs back to the first item
    EXPECT_EQ(wheel->GetCurrentValue(), 0);
}

TEST_F(ScrollMechanicTest, DraggingPastTheBottomIsHeldTheSameWay) {
    stepFrames(1);
    wheel->Initialize(Items(10), false, 9);
    stepFrames(1);
    BeginDrag();
    // The last item rests at 9 * 27 = 243, so the same limit of 50 lies at 293, though the pointer
    // travels 300.
    for (int i = 0; i < 60; ++i) MoveBy(5.f);
    EXPECT_GT(Y(), 243.f + 45.f);
    EXPECT_LT(Y(), 243.f + 50.f);
    Release();
    stepUntil([this] { return AtRest(); });
    EXPECT_EQ(wheel->GetCurrentValue(), 9);
}

TEST_F(ScrollMechanicTest, AFlickCarriesOnDecaysAndSnapsToTheNearestItem) {
    stepFrames(1);
    // Thirty items put the last one at 29 * 27 = 783, which keeps the flick clear of the elastic
    // end.
    wheel->Initialize(Items(30), false, 0);
    stepFrames(1);
    BeginDrag();
    for (int i = 0; i < 4; ++i) MoveBy(8.f);
    float atRelease = Y();
    Release();
    float first = wheel->inertia;
    // One frame of decay takes 8 to 8 * 26 / 30, about 6.9, hence a bound below the drag speed.
    EXPECT_GT(first, 6.f);
    stepFrames(1);
    EXPECT_NEAR(wheel->inertia, first * (1.f - 4.f / 30.f), 1e-3f);  // decays at inertiaSense a second
    stepUntil([this] { return AtRest(); });
    int value = wheel->GetCurrentValue();
    EXPECT_GT(Y(), atRelease + 27.f);  // it carried on after the release
    EXPECT_NEAR(Y(), 27.f * static_cast<float>(value), 0.01f);
    stepFrames(30);
    EXPECT_EQ(wheel->GetCurrentValue(), value);
}

TEST_F(ScrollMechanicTest, AnInertiaPastAnEndIsCutByTheElasticFactor) {
    stepFrames(1);
    wheel->Initialize(Items(10), false, 0);
    stepFrames(1);
    // Setting the inertia directly leaves the drag out. Each frame moves first and cuts afterwards
    // with the new distance: -10 moves to -10 and becomes -8, then -8 moves to -18 and becomes -8
    // * 0.64 = -5.12.
    wheel->inertia = -10.f;
    stepFrames(1);
    EXPECT_FLOAT_EQ(Y(), -10.f);
    EXPECT_FLOAT_EQ(wheel->inertia, -8.f);  // 1 - 10 / 50
    stepFrames(1);
    EXPECT_FLOAT_EQ(Y(), -18.f);
    EXPECT_NEAR(wheel->inertia, -8.f * (1.f - 18.f / 50.f), 1e-4f);
}

TEST_F(ScrollMechanicTest, EndlessWheelWrapsAroundBothWays) {
    stepFrames(1);
    wheel->Initialize(Items(10), true, 0);
    stepFrames(1);
    BeginDrag();
    MoveBy(-30.f);  // offset 81 - 30 = 51: below the middle, one loop on
    EXPECT_NEAR(Y(), 51.f + 270.f, 1e-3f);
    // The wrap jumps ten items at once, so the labels that showed around the old offset must be
    // blank in the same frame.
    for (int k = 0; k < 9; ++k) EXPECT_FLOAT_EQ(Label(k)->fontSize, 0.f) << "child " << k;
    EXPECT_EQ(wheel->GetCurrentValue(), 9);  // the item before the first
    // At 321 the column is already above the 229.5 that sends it back on the way up, but a move
    // the other way must not trigger that: it simply goes to 311.
    MoveBy(-10.f);                           // the drag base moved with the wrap
    EXPECT_NEAR(Y(), 311.f, 1e-3f);
    MoveBy(0.f);  // held still: no flick
    Release();
    stepUntil([this] { return AtRest(); });
    // 311 / 27 is about 11.5, nearest to child 12, which is item 9 after a leading pad of three:
    // 12 * 27 = 324.
    EXPECT_NEAR(Y(), 324.f, 0.01f);
    EXPECT_EQ(wheel->GetCurrentValue(), 9);

    // Onwards past the bottom: H - 3 * middle = 432 - 202.5.
    wheel->Initialize(Items(10), true, 9);
    stepFrames(1);
    BeginDrag();
    MoveBy(20.f);  // 324 + 20 = 344 > 229.5: one loop back
    EXPECT_NEAR(Y(), 344.f - 270.f, 1e-3f);
    // 74 / 27 is about 2.7, so child 3 is nearest, the first one after the leading pad.
    EXPECT_EQ(wheel->GetCurrentValue(), 0);  // the item after the last
}

TEST_F(ScrollMechanicTest, AnyReleaseOrADropEndsTheDrag) {
    stepFrames(1);
    wheel->Initialize(Items(10), false, 3);
    stepFrames(1);
    BeginDrag();
    Release();
    EXPECT_FALSE(wheel->isDragging);
    BeginDrag();
    engine::PointerEventData data;
    // Called directly while the pointer stays down, so only the drop can have ended this drag.
    wheel->OnDrop(data);
    EXPECT_FALSE(wheel->isDragging);
    float y = Y();
    MoveBy(20.f);  // the finger is still down: no drag, no snap
    EXPECT_NEAR(Y(), y, 1e-4f);
}

TEST_F(ScrollMechanicTest, AnEmptyWheelReportsNoValue) {
    stepFrames(1);
    wheel->Initialize({}, true, 0);
    // Frames are stepped as well, because the per-frame centre search and wrap must cope with an
    // endless wheel that has no children.
    stepFrames(2);
    EXPECT_EQ(wheel->GetCurrentValue(), -1);
    EXPECT_EQ(content->object()->childCount(), 0);
}

}  // namespace
