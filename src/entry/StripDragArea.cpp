/*
 * Converts pointer movement into horizontal strip movement and leaves y as it was; without a strip
 * the drag is ignored.
 */
#include "entry/StripDragArea.h"

#include "engine/core/Object.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiRect.h"

void StripDragArea::OnDrag(engine::PointerEventData& eventData) {
    engine::UiRect* strip = content.get();
    if (strip == nullptr) return;
    // Screen pixels to the strip's own units.
    float scale = engine::UiRect::ScreenPlacement(strip->object()).scale.x;
    // Guards the division below: at scale 2, a 30-pixel drag moves the strip 15 units.
    if (scale <= 0.f) return;
    engine::Vector2 at = strip->anchoredPosition();
    strip->setAnchoredPosition({at.x + eventData.delta.x / scale, at.y});
}
