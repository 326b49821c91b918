/*
 * Drives a card on a canvas with pointer input and checks where DragHandler puts it in the object
 * tree and on screen. One test gives the handler a drag parent and steps each pointer move by
 * hand; the other leaves it unset and lets the driver do the drag. In both, the card must end
 * where it started.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiRect.h"
#include "shell/widgets/DragHandler.h"
#include "support/UiTest.h"

using engine::UiBuilder;

namespace {

class DragHandlerTest : public qvtest::UiTest {};

TEST_F(DragHandlerTest, DraggingReparentsFollowsThePointerAtDepthAndReturnsOnRelease) {
    engine::Object* canvas = MakeCanvas("Canvas")->object();
    engine::Object* slot = UiBuilder::CreatePanel(canvas, "Slot", {-200.f, 0.f}, {300.f, 300.f});
    engine::Object* top = UiBuilder::CreateRect(canvas, "Top", {0.f, 0.f}, {10.f, 10.f})->object();
    engine::Object* card = UiBuilder::CreateImage(slot, "Card", {0.f, 0.f}, {100.f, 100.f})->object();
    auto* drag = card->AddComponent<DragHandler>();
    drag->DragCanTrans = top;
    stepFrames(1);
    // OriParent must already hold the slot one frame after the component was added, before any
    // drag.
    ASSERT_EQ(drag->OriParent.get(), slot);
    engine::Vector3 start = card->position();

    // The card sits at the centre of a slot placed at x -200, so this point lands on it.
    engine::Vector2 at = At({-200.f, 0.f});
    input().InjectPointerDown(at);
    stepFrames(1);
    for (int i = 0; i < 5; ++i) {
        at.x += 30.f;
        at.y += 20.f;
        input().InjectPointerMove(at);
        stepFrames(1);
    }
    EXPECT_EQ(card->parent(), top);
    // Five moves of (30, 20) take the pointer (150, 100) from where it went down; x and y follow
    // it, z is the fixed depth.
    EXPECT_EQ(card->position(), (engine::Vector3{at.x, at.y, DragHandler::kDragDepth}));
    EXPECT_EQ(drag->OriPos, start);

    input().InjectPointerUp(at);
    stepFrames(1);
    EXPECT_EQ(card->parent(), slot);
    EXPECT_EQ(card->position(), start);
}

TEST_F(DragHandlerTest, WithoutADragParentTheElementStaysWhereItIsInTheTree) {
    engine::Object* canvas = MakeCanvas("Canvas")->object();
    engine::Object* slot = UiBuilder::CreatePanel(canvas, "Slot", {0.f, 0.f}, {300.f, 300.f});
    engine::Object* card = UiBuilder::CreateImage(slot, "Card", {0.f, 0.f}, {100.f, 100.f})->object();
    card->AddComponent<DragHandler>();
    stepFrames(1);
    engine::Vector3 start = card->position();
    ASSERT_TRUE(driver().Drag("Canvas/Slot/Card", {150.f, 0.f}, 5).ok);
    // Three frames in, the card is still displaced; it is back only after Settle.
    stepFrames(3);
    EXPECT_EQ(card->parent(), slot);
    EXPECT_NE(card->position(), start);
    Settle();
    EXPECT_EQ(card->parent(), slot);
    EXPECT_EQ(card->position(), start);
}

}  // namespace
