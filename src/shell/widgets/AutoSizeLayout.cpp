/*
 * Lays out children by walking a cursor along one axis. UpdateLayout places them at once and can
 * start a task that repeats the pass at the end of later frames; OnFrame can run the pass every
 * frame instead. Each pass gathers positions first, then resizes the object, and only then writes
 * the positions.
 */
#include "shell/widgets/AutoSizeLayout.h"

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/UiRect.h"

void AutoSizeLayout::UpdateLayout(bool isRepeat, bool isRecursive) {
    UpdateAllRect(isRecursive);
    if (!isRepeat) return;
    StopTask(unpateRoutine);
    unpateRoutine = {};
    // An object that is inactive in the tree gets the immediate pass only.
    if (object()->activeInTree()) unpateRoutine = StartTask(RepeatLayout(isRecursive));
}

engine::Task AutoSizeLayout::RepeatLayout(bool isRecursive) {
    for (int i = 0; i < repeatFrames; ++i) {
        co_await engine::EndOfFrame{};
        UpdateAllRect(isRecursive);
    }
}

void AutoSizeLayout::UpdateAllRect(bool isRecursive) {
    auto* self = GetComponent<engine::UiRect>();
    float cursor = isVertical ? topPad : leftPad;
    struct Placed {
        engine::Ref<engine::UiRect> rect;
        engine::Vector2 at;
    };
    std::vector<Placed> placed;
    std::vector<Placed> kept;  // skipped children stay where they are in the resized object
    // A copy: a nested layout's step may change what is under this object.
    std::vector<engine::Object*> children = object()->children();
    for (engine::Object* child : children) {
        auto* rect = child->GetComponent<engine::UiRect>();
        if (rect == nullptr) continue;
        if (!child->activeSelf() || child->HasTag(kNotInLayoutTag)) {
            kept.push_back({rect, rect->anchoredPosition()});
            continue;
        }
        if (isRecursive) {
            // The nested layout runs first, so that the size read below is the one it has just
            // given itself.
            if (auto* nested = child->GetComponent<AutoSizeLayout>()) nested->UpdateLayout(true, true);
        }
        engine::Vector2 size = rect->extraSize;
        if (isVertical) {
            // With topPad 10, spacing 5, heights 40 and 30 and pivots at 0.5, the children land at
            // y -30 and -70, and the cursor ends at 90.
            placed.push_back({rect, {leftPad - rightPad, -cursor - size.y * (1.f - rect->pivot.y)}});
            cursor += size.y + spacing;
        } else {
            placed.push_back({rect, {cursor + size.x * (1.f - rect->pivot.x), topPad - bottomPad}});
            cursor += size.x + spacing;
        }
    }
    // Resize before placing: children's anchored positions are measured in the new size.
    if (isResizeSelf && self != nullptr) {
        if (isVertical) {
            // The cursor has one spacing too many after the last child. In the example above, a
            // bottomPad of 10 gives 90 - 5 + 10 = 95.
            self->extraSize.y = cursor - spacing + bottomPad;
        } else {
            self->extraSize.x = cursor - spacing + rightPad;
        }
    }
    for (const Placed& p : kept) {
        if (engine::UiRect* rect = p.rect.get()) rect->setAnchoredPosition(p.at);
    }
    for (const Placed& p : placed) {
        if (engine::UiRect* rect = p.rect.get()) rect->setAnchoredPosition(p.at);
    }
}

void AutoSizeLayout::OnFrame() {
    // Calls the pass directly and without recursion, so no repeat task is started each frame.
    if (isLoopUpdate) UpdateAllRect(false);
}
