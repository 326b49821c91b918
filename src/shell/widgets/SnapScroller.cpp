/*
 * Keeps one scroll position that is driven by a drag, a timed scroll or a glide, which OnFrame
 * checks in that order. Position changes go through SetPosition, which clamps and reports them,
 * and new targets go through Select. A release either snaps at once or leaves velocity_ for
 * OnFrame to glide on until Snap starts a timed scroll to the nearest cell.
 */
#include "shell/widgets/SnapScroller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/ui/PointerEventData.h"

void SnapScroller::SetTotalCount(int count) {
    if (count < 0 || count > kMaxCount) {
        engine::Log::Error("SnapScroller.SetTotalCount: " + std::to_string(count) + " outside 0.." +
                           std::to_string(kMaxCount) + "; ignored");
        return;
    }
    count_ = count;
    // With the selection back at -1, the next cell chosen is reported whatever its index.
    if (selected_ >= count_) selected_ = -1;
    auto_.active = false;
    SetPosition(position_);
}

// The inner max keeps the upper bound at 0 for an empty carousel, since std::clamp needs ordered
// bounds.
int SnapScroller::Clamp(int index) const { return std::clamp(index, 0, std::max(count_ - 1, 0)); }

void SnapScroller::JumpTo(int index) {
    if (count_ == 0) return;
    auto_.active = false;
    velocity_ = 0.f;
    SetPosition(static_cast<float>(Clamp(index)));
    Select(Clamp(index));
}

void SnapScroller::ScrollTo(int index, float seconds, engine::Ease ease) {
    if (count_ == 0) return;
    index = Clamp(index);
    velocity_ = 0.f;
    seconds = std::clamp(seconds, 0.f, kMaxScrollSeconds);
    auto_ = {true, position_, static_cast<float>(index), 0.f, seconds, ease};
    // The target is reported as the scroll starts, not when it arrives.
    Select(index);
    if (seconds <= 0.f) {
        auto_.active = false;
        SetPosition(auto_.to);
    }
}

float SnapScroller::Axis(const engine::PointerEventData& e) const {
    return horizontal ? e.position.x : e.position.y;
}

void SnapScroller::OnBeginDrag(engine::PointerEventData& e) {
    if (count_ == 0) return;
    dragging_ = true;
    auto_.active = false;
    velocity_ = 0.f;
    dragStartPointer_ = Axis(e);
    dragStartPosition_ = position_;
    // The first dragged frame measures its speed from here.
    framePosition_ = position_;
}

void SnapScroller::OnDrag(engine::PointerEventData& e) {
    if (!dragging_ || scrollSensitivity <= 0.f) return;
    // Dragging the row to the left brings the cells on the right in.
    SetPosition(dragStartPosition_ - (Axis(e) - dragStartPointer_) / scrollSensitivity);
}

void SnapScroller::OnEndDrag(engine::PointerEventData&) {
    if (!dragging_) return;
    dragging_ = false;
    if (std::fabs(velocity_) < snapVelocityThreshold) Snap();
}

void SnapScroller::Snap() {
    velocity_ = 0.f;
    // Halves round up here, as the position is never negative: 2.5 goes to cell 3.
    ScrollTo(static_cast<int>(std::lround(position_)), snapDuration, snapEase);
}

void SnapScroller::OnFrame() {
    float dt = world().clock().unscaledDeltaTime();
    if (dragging_) {
        // The speed is the finger's over the last frame, so a finger held still leaves none.
        if (dt > 0.f) velocity_ = (position_ - framePosition_) / dt;
        framePosition_ = position_;
        return;
    }
    if (auto_.active) {
        auto_.elapsed += dt;
        float t = auto_.seconds > 0.f ? std::min(auto_.elapsed / auto_.seconds, 1.f) : 1.f;
        SetPosition(auto_.from + (auto_.to - auto_.from) * engine::Easing::Evaluate(auto_.ease, t));
        if (t >= 1.f) auto_.active = false;
        return;
    }
    if (velocity_ == 0.f) return;
    // The power of dt makes the slowdown independent of the frame rate: at a rate of 0.03, a speed
    // of 20 is down to 0.6 after one second.
    velocity_ *= std::pow(std::clamp(decelerationRate, 0.f, 1.f), dt);
    float before = position_;
    SetPosition(position_ + velocity_ * dt);
    // A glide that meets an end, or slows down enough, settles on a cell.
    if (position_ == before || std::fabs(velocity_) < snapVelocityThreshold) Snap();
}

void SnapScroller::SetPosition(float position) {
    float clamped = std::clamp(position, 0.f, static_cast<float>(std::max(count_ - 1, 0)));
    if (clamped == position_) return;
    // Stored before the callback, so a listener that asks for position() gets the new value.
    position_ = clamped;
    if (onValueChanged) onValueChanged(position_);
}

void SnapScroller::Select(int index) {
    if (index == selected_) return;
    selected_ = index;
    if (onSelectionChanged) onSelectionChanged(index);
}
