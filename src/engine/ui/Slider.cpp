/*
 * Turns pointer positions and fractions into a slider value. The setters pass through Clamp and
 * then redraw the fill; SetValue also notifies, after the fill is up to date.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"

namespace engine {

float Slider::Clamp(float v) const {
    // The bounds are sorted because std::clamp needs low before high, and SetRange accepts a min
    // above max.
    v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetRange(float min, float max) {
    min_ = min;
    max_ = max;
    // Fits the old value to the new range, notifying if it had to change.
    SetValue(value_);
}

void Slider::SetValue(float v) {
    v = Clamp(v);
    if (v == value_) {
        UpdateVisuals();
        return;
    }
    value_ = v;
    UpdateVisuals();
    onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamp(v);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero.
    if (max_ == min_) return 0.f;
    return std::clamp((value_ - min_) / (max_ - min_), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float t) { SetValue(min_ + (max_ - min_) * std::clamp(t, 0.f, 1.f)); }

void Slider::UpdateVisuals() {
    if (UiRect* fill = fillRect.get()) {
        fill->anchorMin = {0.f, 0.f};
        fill->anchorMax = {normalizedValue(), 1.f};
    }
}

void Slider::FromPointer(const PointerEventData& e) {
    if (!IsInteractable()) return;
    UiRect::Rect r = UiRect::ScreenRectOf(object());
    // A rectangle without width has no fraction to take.
    if (r.width <= 0.f) return;
    SetNormalizedValue((e.position.x - r.x) / r.width);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    FromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) { FromPointer(e); }

}  // namespace engine
