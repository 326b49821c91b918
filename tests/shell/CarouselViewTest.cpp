/*
 * Builds a row of buttons under a CarouselView and checks where the items sit, which one can be
 * used and how the row reacts to drags and index changes. At rest, item i sits at (i - current
 * index) * (first item's width + 30). Build creates the row, DragBy and Release act as the finger,
 * and X and Scale read the result from the objects. Steps of 12 frames let the animations settle;
 * six frames make 0.2 s, so a frame is 1/30 s.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiRect.h"
#include "shell/widgets/CarouselView.h"
#include "support/UiTest.h"

using engine::UiBuilder;
using engine::UiRect;

namespace {

// A carousel of console buttons 200 wide, built in one creation batch as a scene builder does,
// so the carousel wakes with its items in place.
class CarouselViewTest : public qvtest::UiTest {
protected:
    void Build(int items) {
        world().BeginCreationBatch();
        canvas = MakeCanvas("Canvas")->object();
        row = UiBuilder::CreateRect(canvas, "Carousel", {0.f, 0.f}, {200.f, 300.f})->object();
        for (int i = 0; i < items; ++i) {
            buttons.push_back(UiBuilder::CreateButton(row, "Console" + std::to_string(i), "Play", {0.f, 0.f},
                                                      {200.f, 300.f}));
        }
        world().CreateObject("NotAnItem", row);  // no rectangle: not an item
        carousel = row->AddComponent<CarouselView>();
        world().EndCreationBatch();
    }
    float X(int i) const {
        return buttons[static_cast<size_t>(i)]->GetComponent<UiRect>()->anchoredPosition().x;
    }
    float Scale(int i) const { return buttons[static_cast<size_t>(i)]->object()->localScale.x; }
    // Presses at the centre, moves the pointer by dx and keeps the finger down.
    void DragBy(float dx) {
        input().InjectPointerDown({540.f, 960.f});
        stepFrames(1);
        input().InjectPointerMove({540.f + dx, 960.f});
        stepFrames(1);
    }
    void Release() {
        // Lifts the finger where it already is, so the release adds no movement of its own.
        input().InjectPointerUp(input().pointerPosition());
        stepFrames(1);
    }

    engine::Object* canvas = nullptr;
    engine::Object* row = nullptr;
    std::vector<engine::Button*> buttons;
    CarouselView* carousel = nullptr;
};

TEST_F(CarouselViewTest, SetupSpacesTheItemsByTheFirstWidthAndTheGap) {
    Build(3);
    ASSERT_EQ(carousel->Contents.size(), 3u);
    EXPECT_FLOAT_EQ(carousel->image_width, 200.f);
    EXPECT_EQ(carousel->view_window, buttons[0]->GetComponent<UiRect>());
    EXPECT_FLOAT_EQ(X(0), 0.f);
    // A width of 200 plus a gap of 30 gives a step of 230, and item 2 sits at 2 * 230 = 460.
    EXPECT_FLOAT_EQ(X(1), 230.f);
    EXPECT_FLOAT_EQ(X(2), 460.f);  // the worked position
    EXPECT_TRUE(carousel->canUpdate);
    stepFrames(12);
    EXPECT_FLOAT_EQ(X(2), 460.f);
}

TEST_F(CarouselViewTest, OnlyTheCurrentItemIsInteractableAndItGrowsToOnePointThreeOverAFifthOfASecond) {
    Build(3);
    EXPECT_TRUE(buttons[0]->interactable);
    EXPECT_FALSE(buttons[1]->interactable);
    EXPECT_FALSE(buttons[2]->interactable);
    stepFrames(5);
    // Five frames are about 0.167 s, so the growth must still be under way.
    EXPECT_LT(Scale(0), 1.3f);
    stepFrames(1);  // 6 frames: 0.2 s
    EXPECT_FLOAT_EQ(Scale(0), 1.3f);
    EXPECT_FLOAT_EQ(Scale(1), 1.f);
}

TEST_F(CarouselViewTest, ADragCompletesASwipeOnlyPastTheThresholdWithTheFingerStillDown) {
    // The threshold of 30 is strict: 31 completes a swipe and 30 does not. A swipe at either end
    // still counts, so dragAmount goes to 0 and canSwipe to false, but the index stays inside the
    // row.
    struct Case {
        const char* what;
        int items, start;
        float dx;
        int expectedIndex;
        bool swiped;
    };
    for (const Case& c :
         {Case{"31 left moves on", 3, 0, -31.f, 1, true}, Case{"30 left does not", 3, 0, -30.f, 0, false},
          Case{"31 right moves back", 3, 1, 31.f, 0, true}, Case{"30 right does not", 3, 1, 30.f, 1, false},
          Case{"right on item 0 keeps it", 3, 0, 80.f, 0, true},
          Case{"left on the last item keeps it", 3, 2, -80.f, 2, true}}) {
        // Build appends, so the pointers of the previous case, about to be destroyed with their
        // canvas, are dropped first.
        buttons.clear();
        if (row != nullptr) world().Destroy(canvas);
        Build(c.items);
        carousel->GoToIndex(c.start);
        stepFrames(12);
        DragBy(c.dx);
        EXPECT_EQ(carousel->GetIndex(), c.expectedIndex) << c.what;
        EXPECT_EQ(carousel->canSwipe, !c.swiped) << c.what;
        EXPECT_FLOAT_EQ(carousel->dragAmount, c.swiped ? 0.f : c.dx) << c.what;
        Release();
    }
}

TEST_F(CarouselViewTest, AfterASwipeTheRowEasesToTheNewItemWithinAThirdOfASecond) {
    Build(3);
    stepFrames(12);
    DragBy(-40.f);
    ASSERT_EQ(carousel->GetIndex(), 1);
    // Item 1's offset from the start of the row, 1 * 230; item 0 has to travel from -40 to -230 to
    // bring item 1 to 0.
    EXPECT_FLOAT_EQ(carousel->lerpPosition, 230.f);
    float start = X(0);
    EXPECT_FLOAT_EQ(start, -40.f);  // where the finger took it
    // The finger stays down during the whole ease, so this also shows that a held pointer no
    // longer moves the row once a swipe is done.
    std::vector<float> path;
    for (int i = 0; i < 12; ++i) {
        stepFrames(1);
        path.push_back(X(0));
    }
    for (size_t i = 1; i < path.size(); ++i)
        EXPECT_LE(path[i], path[i - 1]) << "frame " << i;  // never turns back
    EXPECT_GT(path[3], -200.f);                            // still on its way after four frames
    EXPECT_NEAR(path[9], -230.f, 0.5f);  // at rest, just short of the target, by a third of a second
    EXPECT_GE(path[9], -230.f);
    EXPECT_FLOAT_EQ(path[11], path[9]);
    EXPECT_NEAR(X(1), 0.f, 0.5f);
    Release();
    stepFrames(3);
    EXPECT_FLOAT_EQ(X(0), path[9]);
}

TEST_F(CarouselViewTest, AfterASwipeOnlyTheNewItemIsInteractableAndGrows) {
    Build(3);
    stepFrames(12);
    DragBy(-40.f);
    Release();
    EXPECT_FALSE(buttons[0]->interactable);
    EXPECT_TRUE(buttons[1]->interactable);
    EXPECT_FALSE(buttons[2]->interactable);
    stepFrames(6);
    EXPECT_FLOAT_EQ(Scale(1), 1.3f);
    EXPECT_FLOAT_EQ(Scale(0), 1.f);
}

TEST_F(CarouselViewTest, ADragWithinTheThresholdLeavesTheRowAndTheNextPressJumpsBack) {
    Build(3);
    stepFrames(12);
    DragBy(-25.f);
    Release();
    stepFrames(5);
    EXPECT_FLOAT_EQ(X(0), -25.f);
    // The new press lands 160 right of the centre, yet the row goes to 0: a press puts the row
    // back on its current item, and its own position is not taken as a drag.
    input().InjectPointerDown({700.f, 960.f});
    stepFrames(1);
    EXPECT_FLOAT_EQ(X(0), 0.f);
}

TEST_F(CarouselViewTest, GoToIndexSmoothIgnoresValuesOutsideTheItems) {
    Build(3);
    stepFrames(12);
    for (int value : {3, -1, 100}) {
        carousel->GoToIndexSmooth(value);
        EXPECT_EQ(carousel->GetIndex(), 0) << value;
    }
    // The index goes from 0 to 1 to 2 and then stays, since a third step would leave the three
    // items.
    carousel->GoNextContent();
    carousel->GoNextContent();
    carousel->GoNextContent();
    EXPECT_EQ(carousel->GetIndex(), 2);
    stepFrames(12);
    EXPECT_NEAR(X(2), 0.f, 0.5f);
    carousel->GoPreContent();
    EXPECT_EQ(carousel->GetIndex(), 1);
}

TEST_F(CarouselViewTest, GoToIndexPlacesAtOnceWithoutRestyling) {
    Build(3);
    carousel->GoToIndex(2);
    EXPECT_FLOAT_EQ(X(2), 0.f);
    // Two steps left of the current item: (0 - 2) * 230 = -460.
    EXPECT_FLOAT_EQ(X(0), -460.f);
    EXPECT_TRUE(buttons[0]->interactable);  // styles are left as they were
    EXPECT_FALSE(buttons[2]->interactable);
    stepFrames(1);
    EXPECT_FLOAT_EQ(X(2), 0.f);
    carousel->GoToIndex(3);
    EXPECT_EQ(carousel->GetIndex(), 2);
}

TEST_F(CarouselViewTest, ClearObjectDestroysEveryChildAndStopsUntilSetupRunsAgain) {
    Build(3);
    // Children that are not items go too: NotAnItem is destroyed with the buttons, as the child
    // count shows.
    carousel->ClearObject();
    EXPECT_TRUE(carousel->Contents.empty());
    EXPECT_FALSE(carousel->canUpdate);
    EXPECT_EQ(row->childCount(), 0);
    DragBy(-80.f);
    EXPECT_EQ(carousel->GetIndex(), 0);
    Release();
    UiBuilder::CreateButton(row, "Fresh", "Play", {0.f, 0.f}, {150.f, 300.f});
    UiBuilder::CreateButton(row, "Fresh2", "Play", {0.f, 0.f}, {150.f, 300.f});
    carousel->Setup();
    EXPECT_FLOAT_EQ(carousel->image_width, 150.f);
    // Read through the row because buttons still holds the destroyed items; the step is now 150 +
    // 30 = 180.
    EXPECT_FLOAT_EQ(row->GetChild(1)->GetComponent<UiRect>()->anchoredPosition().x, 180.f);
}

TEST_F(CarouselViewTest, ADestroyedItemDropsOutOfTheRow) {
    Build(3);
    world().Destroy(buttons[1]->object());
    stepFrames(1);
    EXPECT_EQ(carousel->Contents.size(), 2u);
    // Item 2 moves up to slot 1, so it rests at 1 * 230 even though it keeps its place in buttons.
    EXPECT_FLOAT_EQ(X(2), 230.f);
}

}  // namespace
