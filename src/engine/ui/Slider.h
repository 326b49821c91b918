#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiRect.h"

namespace engine {

// A left-to-right slider. Its value stays within min and max (whole numbers when asked); a new
// value notifies onValueChanged. Pressing or dragging an interactable slider sets the value from
// the pointer's place along its own rectangle. The fill rectangle, when set, is anchored from the
// left edge to the value's fraction.
class Slider : public Selectable {
public:
    Slider() : Selectable(kDown | kUp | kClick | kBeginDrag | kDrag | kEndDrag) {}

    UiEvent<float> onValueChanged;
    Ref<UiRect> fillRect;
    bool wholeNumbers = false;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void SetRange(float min, float max);
    float value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(PointerEventData&) override;
    void OnDrag(PointerEventData&) override;

private:
    float Clamp(float v) const;
    void FromPointer(const PointerEventData& e);
    void UpdateVisuals();
    float min_ = 0.f, max_ = 1.f, value_ = 0.f;
};

}  // namespace engine
