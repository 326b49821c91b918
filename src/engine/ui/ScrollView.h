#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerReceiver.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiRect.h"

namespace engine {

// A scroll view: a content rectangle moved inside a viewport by drags, with inertia after a
// release and an elastic (or clamped) stop at the ends. The normalised position runs 0..1 per
// axis (x: 0 at the left end, y: 0 at the bottom end) and leaves that range while the content is
// pulled past an end. The velocity is in content units per second; setting it starts a glide.
// onValueChanged reports the normalised position once per frame in which the content moved.
// The movement runs in the frame step on unscaled time.
class ScrollView : public Component, public PointerReceiver {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    ScrollView() : PointerReceiver(kBeginDrag | kDrag | kEndDrag) {}

    Ref<UiRect> content;
    Ref<UiRect> viewport;  // none: this object's own rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    Vector2 velocity;
    UiEvent<Vector2> onValueChanged;

    Vector2 normalizedPosition() const;
    void setNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setHorizontalNormalizedPosition(float value) { SetNormalized(0, value); }
    void setVerticalNormalizedPosition(float value) { SetNormalized(1, value); }
    void StopMovement() { velocity = {}; }
    bool isDragging() const { return dragging_; }

    void OnBeginDrag(PointerEventData&) override;
    void OnDrag(PointerEventData&) override;
    void OnEndDrag(PointerEventData&) override;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };
    UiRect* View() const;
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    Bounds ContentBounds(const Bounds& view) const;
    Vector2 Ratio() const;  // content-parent units per viewport unit
    Vector2 CalculateOffset(Vector2 deltaInView) const;
    void SetContentPosition(Vector2 position);
    void SetNormalized(int axis, float value);
    bool Moves(int axis) const { return axis == 0 ? horizontal : vertical; }

    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 previous_;
    bool hasPrevious_ = false;
};

}  // namespace engine
