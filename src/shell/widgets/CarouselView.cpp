/*
 * Moves a row of items by one offset, screenPosition, from which PlaceItems sets each item's x.
 * Setup collects the items and must run first, as canUpdate gates OnFrame. Each frame eases the
 * offset towards -lerpPosition, then lets a held pointer override it, and SettleSwipe picks the
 * new current item once the drag is long enough. lastScreenPosition is the base of both the ease
 * and the drag.
 */
#include "shell/widgets/CarouselView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRect.h"

namespace {
float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.f, 1.f); }
}  // namespace

void CarouselView::Setup() {
    canUpdate = false;
    Contents.clear();
    for (engine::Object* child : object()->children()) {
        if (auto* r = child->GetComponent<engine::UiRect>()) Contents.push_back(r);
    }
    if (!Contents.empty()) {
        view_window = Contents.front();
        image_width = Contents.front()->size().x;
    }
    for (size_t i = 0; i < Contents.size(); ++i) {
        engine::UiRect* r = Contents[i].get();
        r->setAnchoredPosition({Spacing() * static_cast<float>(i), r->anchoredPosition().y});
    }
    Restyle();
    GoToIndexSmooth(0);
    canUpdate = true;
}

void CarouselView::GoToIndexSmooth(int value) {
    if (!InRange(value)) return;
    current_index = value;
    lerpTimer = 0.f;
    lerpPosition = Spacing() * static_cast<float>(current_index);
    Restyle();
}

void CarouselView::GoToIndex(int value) {
    if (!InRange(value)) return;
    current_index = value;
    lerpTimer = 0.f;
    lerpPosition = Spacing() * static_cast<float>(current_index);
    // Both offsets jump to the target, so the ease that follows has no distance left to cover.
    screenPosition = -lerpPosition;
    lastScreenPosition = -lerpPosition;
    PlaceItems();
}

void CarouselView::ClearObject() {
    canUpdate = false;
    Contents.clear();
    engine::ObjectTemplate::DestroyChildren(object());
}

void CarouselView::Restyle() {
    for (size_t i = 0; i < Contents.size(); ++i) {
        engine::UiRect* r = Contents[i].get();
        if (r == nullptr) continue;
        bool current = static_cast<int>(i) == current_index;
        if (auto* control = r->object()->GetComponent<engine::Selectable>()) control->interactable = current;
        engine::Tweens::Scale(r->object(), current ? kCurrentScale : 1.f, kRestyleSeconds);
    }
}

void CarouselView::PlaceItems() {
    // Handles of destroyed items go first, since the loop dereferences each one; the rest close up
    // the gap.
    std::erase_if(Contents, [](const engine::Ref<engine::UiRect>& r) { return !r; });
    for (size_t i = 0; i < Contents.size(); ++i) {
        Contents[i]->setAnchoredPosition({screenPosition + Spacing() * static_cast<float>(i), 0.f});
    }
}

void CarouselView::SettleSwipe() {
    auto hold = static_cast<float>(swipeThrustHold);
    int last = static_cast<int>(Contents.size()) - 1;
    // A drag to the right brings in the previous item: with a hold of 30, a drag of 31 takes index
    // 2 to 1, and -31 takes it to 3 if there is one.
    if (dragAmount >= hold) {
        current_index = std::max(current_index - 1, 0);
    } else if (dragAmount <= -hold) {
        current_index = std::min(current_index + 1, std::max(last, 0));
    }
    lerpTimer = 0.f;
    lerpPosition = Spacing() * static_cast<float>(current_index);
    dragAmount = 0.f;
    Restyle();
}

void CarouselView::OnFrame() {
    if (!canUpdate) return;
    lerpTimer += world().clock().deltaTime();
    if (lerpTimer < kEaseSeconds) {
        // The start moves along each frame, so t applies to the distance left: from 0 towards
        // -100, t = 0.3 gives -30, then t = 0.6 gives -72.
        screenPosition = Lerp(lastScreenPosition, -lerpPosition, lerpTimer * 3.f);
        lastScreenPosition = screenPosition;
    }
    engine::Input& input = world().input();
    if (input.GetPointerDown()) {
        canSwipe = true;
        mousePositionStartX = input.pointerPosition().x;
    }
    if (input.GetPointer() && canSwipe) {
        mousePositionEndX = input.pointerPosition().x;
        dragAmount = mousePositionEndX - mousePositionStartX;
        screenPosition = lastScreenPosition + dragAmount;
    }
    if (std::abs(dragAmount) > static_cast<float>(swipeThrustHold) && canSwipe) {
        // One press flips at most one item, as further movement is ignored until the next pointer
        // down.
        canSwipe = false;
        lastScreenPosition = screenPosition;
        SettleSwipe();
    }
    PlaceItems();
}
