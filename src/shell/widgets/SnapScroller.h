#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/tweens/Easing.h"
#include "engine/ui/PointerReceiver.h"

// The scroll position of a snapping carousel, in cells (0 .. count - 1). A drag on its object moves
// it by one cell per `scrollSensitivity` pixels; after the release it glides on, slowing down, and
// once slow enough it snaps to the nearest cell. ScrollTo moves it to a cell over a given time with
// an easing. Every frame in which the position moves reports it; a snap or scroll towards a cell
// other than the last one reported reports that cell. Runs on unscaled time.
class SnapScroller : public engine::Component, public engine::PointerReceiver {
public:
    static constexpr int kMaxCount = 10'000;
    static constexpr float kMaxScrollSeconds = 60.f;

    SnapScroller() : engine::PointerReceiver(kBeginDrag | kDrag | kEndDrag) {}

    bool horizontal = true;
    float scrollSensitivity = 560.f;     // drag pixels per cell
    float decelerationRate = 0.03f;      // share of the glide speed left after one second
    float snapVelocityThreshold = 0.5f;  // cells per second under which the glide snaps
    float snapDuration = 0.3f;
    engine::Ease snapEase = engine::Ease::OutCubic;
    std::function<void(float)> onValueChanged;
    std::function<void(int)> onSelectionChanged;

    // Clamps the position into the new range; a count outside 0..kMaxCount is refused (logged).
    void SetTotalCount(int count);
    int totalCount() const { return count_; }
    float position() const { return position_; }
    float velocity() const { return velocity_; }
    bool isDragging() const { return dragging_; }
    bool isScrolling() const { return auto_.active; }
    // Moves to the cell at once.
    void JumpTo(int index);
    void ScrollTo(int index, float seconds, engine::Ease ease);

    void OnBeginDrag(engine::PointerEventData&) override;
    void OnDrag(engine::PointerEventData&) override;
    void OnEndDrag(engine::PointerEventData&) override;

protected:
    void OnFrame() override;

private:
    struct AutoScroll {
        bool active = false;
        float from = 0.f, to = 0.f, elapsed = 0.f, seconds = 0.f;
        engine::Ease ease = engine::Ease::OutCubic;
    };
    float Axis(const engine::PointerEventData& e) const;
    int Clamp(int index) const;
    void SetPosition(float position);
    void Select(int index);
    void Snap();

    int count_ = 0;
    float position_ = 0.f;
    float velocity_ = 0.f;
    bool dragging_ = false;
    float dragStartPointer_ = 0.f;
    float dragStartPosition_ = 0.f;
    float framePosition_ = 0.f;  // where the last frame of a drag left the position
    int selected_ = -1;
    AutoScroll auto_;
};
