// The grid layout: active children in rows from the top left, each cell's widget taking the
// pointer at its own place, a child made during a frame placed by the next.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiRect.h"
#include "support/UiTest.h"

namespace {

class GridLayoutTest : public qvtest::UiTest {};

TEST_F(GridLayoutTest, ChildrenFillRowsFromTheTopLeftAndInactiveOnesTakeNoCell) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    engine::UiRect* area =
        engine::UiBuilder::CreateRect(canvas->object(), "Grid", {0.f, 0.f}, {300.f, 300.f});
    auto* grid = area->object()->AddComponent<engine::GridLayout>();
    grid->cellSize = {100.f, 50.f};
    grid->spacing = {10.f, 5.f};
    grid->columns = 2;
    engine::Button* b[4];
    for (int i = 0; i < 4; ++i)
        b[i] = engine::UiBuilder::CreateButton(area->object(), "B" + std::to_string(i), "", {0.f, 0.f},
                                               {1.f, 1.f});
    b[1]->object()->SetActive(false);
    stepFrames(1);
    // Local centres about the grid's centre (its pivot): left edge -150, top edge 150.
    auto centre = [](engine::Button* button) { return button->object()->localPosition; };
    EXPECT_FLOAT_EQ(centre(b[0]).x, -100.f);
    EXPECT_FLOAT_EQ(centre(b[0]).y, 125.f);
    EXPECT_FLOAT_EQ(centre(b[2]).x, 10.f);
    EXPECT_FLOAT_EQ(centre(b[2]).y, 125.f);
    EXPECT_FLOAT_EQ(centre(b[3]).x, -100.f);
    EXPECT_FLOAT_EQ(centre(b[3]).y, 70.f);
    EXPECT_FLOAT_EQ(engine::UiRect::SizeOf(b[3]->object()).x, 100.f);

    int pressed = -1;
    b[3]->onClick.AddListener([&] { pressed = 3; });
    Press("Canvas/Grid/B3");
    EXPECT_EQ(pressed, 3);

    engine::Button* late =
        engine::UiBuilder::CreateButton(area->object(), "Late", "", {0.f, 0.f}, {1.f, 1.f});
    stepFrames(1);
    EXPECT_FLOAT_EQ(late->object()->localPosition.x, 10.f);
    EXPECT_FLOAT_EQ(late->object()->localPosition.y, 70.f);
}

}  // namespace
