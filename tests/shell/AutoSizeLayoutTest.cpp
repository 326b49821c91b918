/*
 * Checks how AutoSizeLayout stacks the children of a rect and then fits the rect to them. The
 * fixture makes a 300 by 500 column carrying the layout; a test adds children with Child(), sets
 * pads, spacing or flags, runs the layout and compares positions and sizes. The first argument of
 * UpdateLayout() asks for repeats over the next frames, the second for nested layouts to be laid
 * out first. Children are stacked in the order they were created, so the order of the Child()
 * calls matters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiRect.h"
#include "shell/widgets/AutoSizeLayout.h"
#include "support/UiTest.h"

using engine::UiBuilder;
using engine::UiRect;
using engine::Vector2;

namespace {

// A column anchored at its parent's top: the column's pivot and its children's anchors sit at
// its top edge, as a list in an editor is set up.
class AutoSizeLayoutTest : public qvtest::UiTest {
protected:
    AutoSizeLayoutTest() {
        canvas = MakeCanvas("Canvas")->object();
        column = UiBuilder::CreateRect(canvas, "Column", {0.f, 0.f}, {300.f, 500.f});
        layout = column->object()->AddComponent<AutoSizeLayout>();
    }
    // A null parent means the column. Both anchors sit at the parent's top centre, so y is
    // measured down from the top edge and comes out negative.
    UiRect* Child(Vector2 size, Vector2 pivot = {0.5f, 0.5f}, UiRect* parent = nullptr) {
        UiRect* r =
            UiBuilder::CreateRect(parent ? parent->object() : column->object(), "Item", {0.f, 0.f}, size);
        r->pivot = pivot;
        r->anchorMin = r->anchorMax = {0.5f, 1.f};
        return r;
    }
    // With the pivot on the top edge, a change of height moves the bottom edge and leaves the top
    // where it is.
    void TopAnchored(UiRect* r) {
        r->pivot = {0.5f, 1.f};
        r->anchorMin = r->anchorMax = {0.5f, 1.f};
    }
    engine::Object* canvas;
    UiRect* column;
    AutoSizeLayout* layout;
};

TEST_F(AutoSizeLayoutTest, ColumnPlacesEachChildBelowTheLastAndFitsItsHeight) {
    struct Case {
        float topPad, bottomPad, spacing, pivotY;
        std::vector<float> expectedY;
        float expectedHeight;
    };
    // The first row is the worked column; the others move the pads, the gap and the pivot.
    for (const Case& c : {Case{10.f, 0.f, 5.f, 0.5f, {-30.f, -75.f, -120.f}, 140.f},
                          Case{0.f, 8.f, 0.f, 0.5f, {-20.f, -60.f, -100.f}, 128.f},
                          Case{10.f, 0.f, 5.f, 1.f, {-10.f, -55.f, -100.f}, 140.f},
                          Case{10.f, 0.f, 5.f, 0.f, {-50.f, -95.f, -140.f}, 140.f}}) {
        layout->topPad = c.topPad;
        layout->bottomPad = c.bottomPad;
        layout->spacing = c.spacing;
        // Removes the previous case's items; if they stayed, they would be stacked and counted
        // along with the new three.
        engine::ObjectTemplate::DestroyChildren(column->object());
        std::vector<UiRect*> items = {Child({200.f, 40.f}, {0.5f, c.pivotY}),
                                      Child({200.f, 40.f}, {0.5f, c.pivotY}),
                                      Child({200.f, 40.f}, {0.5f, c.pivotY})};
        // A child's y is minus the space used above it, minus its height times (1 - pivotY). In
        // the first case that is -(10 + 20) = -30, then -(10 + 40 + 5 + 20) = -75. The height is
        // the pads, the three children and the two gaps between them: 10 + 120 + 10 + 0 = 140.
        layout->UpdateLayout(false, false);
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_FLOAT_EQ(items[i]->anchoredPosition().y, c.expectedY[i])
                << "child " << i << " pivot " << c.pivotY;
            EXPECT_FLOAT_EQ(items[i]->anchoredPosition().x, 0.f);
            EXPECT_EQ(items[i]->size(), (Vector2{200.f, 40.f}));  // children keep their size
        }
        EXPECT_FLOAT_EQ(column->size().y, c.expectedHeight);
        EXPECT_FLOAT_EQ(column->size().x, 300.f);
    }
}

TEST_F(AutoSizeLayoutTest, LeftAndRightPadsShiftAColumnSidewaysByTheirDifference) {
    layout->leftPad = 12.f;
    layout->rightPad = 2.f;
    UiRect* item = Child({100.f, 40.f});
    layout->UpdateLayout(false, false);
    EXPECT_FLOAT_EQ(item->anchoredPosition().x, 10.f);
}

TEST_F(AutoSizeLayoutTest, RowPlacesChildrenSideBySideAndFitsItsWidth) {
    layout->isVertical = false;
    layout->leftPad = 20.f;
    layout->rightPad = 6.f;
    layout->topPad = 4.f;
    layout->bottomPad = 1.f;
    layout->spacing = 10.f;
    UiRect* a = Child({100.f, 40.f});
    UiRect* b = Child({50.f, 40.f}, {0.f, 0.5f});
    // Anchored at the left edge, so x counts from where the row begins. The first child gets 20 +
    // 100 * (1 - 0.5) = 70.
    for (UiRect* r : {a, b}) r->anchorMin = r->anchorMax = {0.f, 0.5f};
    layout->UpdateLayout(false, false);
    EXPECT_FLOAT_EQ(a->anchoredPosition().x, 70.f);   // the worked row child
    EXPECT_FLOAT_EQ(b->anchoredPosition().x, 180.f);  // 130 + 50 * (1 - 0)
    // Across the row the pads work as a shift, top less bottom: 4 - 1 = 3. The height stays at 500
    // because a row fits its width alone.
    EXPECT_FLOAT_EQ(a->anchoredPosition().y, 3.f);
    EXPECT_FLOAT_EQ(column->size().x, 20.f + 100.f + 10.f + 50.f + 6.f);
    EXPECT_FLOAT_EQ(column->size().y, 500.f);
}

TEST_F(AutoSizeLayoutTest, SwitchedOffAndNotInLayoutChildrenAreNeitherPlacedNorCounted) {
    layout->topPad = 10.f;
    layout->spacing = 5.f;
    UiRect* a = Child({200.f, 40.f});
    UiRect* off = Child({200.f, 40.f});
    UiRect* tagged = Child({200.f, 40.f});
    UiRect* b = Child({200.f, 40.f});
    // Marker positions that the layout would not produce, so any placement of these two would
    // show.
    off->setAnchoredPosition({7.f, 7.f});
    tagged->setAnchoredPosition({9.f, 9.f});
    off->object()->SetActive(false);
    tagged->object()->setTag(AutoSizeLayout::kNotInLayoutTag);
    layout->UpdateLayout(false, false);
    EXPECT_FLOAT_EQ(a->anchoredPosition().y, -30.f);
    EXPECT_FLOAT_EQ(b->anchoredPosition().y, -75.f);
    EXPECT_EQ(off->anchoredPosition(), (Vector2{7.f, 7.f}));
    EXPECT_EQ(tagged->anchoredPosition(), (Vector2{9.f, 9.f}));
    // Two children and one gap: 10 + 40 + 5 + 40. The skipped children add neither height nor
    // spacing.
    EXPECT_FLOAT_EQ(column->size().y, 95.f);
}

TEST_F(AutoSizeLayoutTest, WithNoTakingPartChildAColumnIsItsPadsLessOneGap) {
    layout->topPad = 10.f;
    layout->bottomPad = 4.f;
    layout->spacing = 5.f;
    Child({200.f, 40.f})->object()->SetActive(false);
    layout->UpdateLayout(false, false);
    // The gaps number one less than the children, so with none the sum is 10 + 4 - 5 = 9.
    EXPECT_FLOAT_EQ(column->size().y, 9.f);
}

TEST_F(AutoSizeLayoutTest, WithoutResizeSelfTheObjectKeepsItsSize) {
    layout->isResizeSelf = false;
    Child({200.f, 40.f});
    layout->UpdateLayout(false, false);
    EXPECT_EQ(column->size(), (Vector2{300.f, 500.f}));
}

TEST_F(AutoSizeLayoutTest, ChildrenAnchoredAtTheCentreAreMeasuredInTheResizedColumn) {
    // The column's pivot at its top and its children anchored at its centre: resizing the column
    // moves their anchor point, and they must still read the positions the layout gave them.
    TopAnchored(column);
    UiRect* a = Child({200.f, 40.f});
    UiRect* b = Child({200.f, 40.f});
    // The height goes from 500 to 80, so the centre anchor moves from 250 to 40 below the top. The
    // expected positions are still the ones a top-anchored child would get.
    for (UiRect* r : {a, b}) r->anchorMin = r->anchorMax = {0.5f, 0.5f};
    layout->UpdateLayout(false, false);
    EXPECT_FLOAT_EQ(column->size().y, 80.f);
    EXPECT_FLOAT_EQ(a->anchoredPosition().y, -20.f);
    EXPECT_FLOAT_EQ(b->anchoredPosition().y, -60.f);
}

TEST_F(AutoSizeLayoutTest, RecursiveLayoutSizesANestedLayoutBeforeStackingIt) {
    TopAnchored(column);
    UiRect* group = Child({200.f, 0.f}, {0.5f, 1.f});
    auto* inner = group->object()->AddComponent<AutoSizeLayout>();
    inner->spacing = 2.f;
    Child({100.f, 30.f}, {0.5f, 0.5f}, group);
    Child({100.f, 30.f}, {0.5f, 0.5f}, group);
    UiRect* after = Child({200.f, 10.f}, {0.5f, 1.f});

    layout->UpdateLayout(false, false);  // not recursive: the group is still 0 high
    EXPECT_FLOAT_EQ(after->anchoredPosition().y, 0.f);

    // The inner layout now runs first and makes the group 30 + 2 + 30 = 62 high. The outer one
    // then starts the next child at -62 and ends at 62 + 10 = 72.
    layout->UpdateLayout(false, true);
    EXPECT_FLOAT_EQ(group->size().y, 62.f);
    EXPECT_FLOAT_EQ(after->anchoredPosition().y, -62.f);
    EXPECT_FLOAT_EQ(column->size().y, 72.f);
}

TEST_F(AutoSizeLayoutTest, RepeatedLayoutRunsAgainAtTheEndOfTheNextFramesAndIsReplacedByANewOne) {
    layout->repeatFrames = 2;
    UiRect* item = Child({200.f, 40.f});
    layout->UpdateLayout(true, false);
    // The first pass runs inside the call itself; the task adds only the later ones.
    EXPECT_FLOAT_EQ(column->size().y, 40.f);
    engine::TaskHandle first = layout->unpateRoutine;
    ASSERT_TRUE(world().tasks().IsRunning(first));

    // A size that settles later is picked up by the repeats.
    item->extraSize.y = 50.f;
    stepFrames(1);
    EXPECT_FLOAT_EQ(column->size().y, 50.f);

    // The first task still had one repeat left. It is stopped, and the new one gets a full two
    // repeats, seen below as 60 and then 70.
    layout->UpdateLayout(true, false);
    EXPECT_FALSE(world().tasks().IsRunning(first));
    engine::TaskHandle second = layout->unpateRoutine;
    EXPECT_TRUE(world().tasks().IsRunning(second));
    // With both anchors at one point, extraSize is the whole size: 60 here makes the item 60 high,
    // not 40 + 60.
    item->extraSize.y = 60.f;
    stepFrames(1);
    EXPECT_FLOAT_EQ(column->size().y, 60.f);
    item->extraSize.y = 70.f;
    stepFrames(1);
    EXPECT_FLOAT_EQ(column->size().y, 70.f);
    EXPECT_FALSE(world().tasks().IsRunning(second));  // two repeats, then done
    item->extraSize.y = 80.f;
    stepFrames(2);
    EXPECT_FLOAT_EQ(column->size().y, 70.f);
}

TEST_F(AutoSizeLayoutTest, RepeatedLayoutOnAnInactiveObjectLaysOutOnceAndStartsNoTask) {
    // Switches off an ancestor, not the column or the child. The child still counts, as the height
    // of 40 shows, so being skipped depends on the child's own switch and not on its parents'.
    canvas->SetActive(false);
    Child({200.f, 40.f});
    layout->UpdateLayout(true, false);
    EXPECT_FLOAT_EQ(column->size().y, 40.f);
    EXPECT_FALSE(layout->unpateRoutine);
    EXPECT_FALSE(log().Contains("inactive"));  // nothing was even tried
}

TEST_F(AutoSizeLayoutTest, LoopUpdateLaysOutEveryFrameWithoutRecursion) {
    layout->isLoopUpdate = true;
    UiRect* item = Child({200.f, 40.f});
    // No UpdateLayout() call is made here; the frame step alone has to bring the column from 500
    // to 40.
    stepFrames(1);
    EXPECT_FLOAT_EQ(column->size().y, 40.f);
    item->extraSize.y = 25.f;
    stepFrames(1);
    EXPECT_FLOAT_EQ(column->size().y, 25.f);
}

}  // namespace
