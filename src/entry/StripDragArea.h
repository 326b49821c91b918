#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerReceiver.h"

namespace engine {
class UiRect;
}

// The page area of a paged strip: dragging on it moves the strip with the pointer, so the strip's
// release test sees how far it was dragged. The strip itself flips or settles on release.
class StripDragArea : public engine::Component, public engine::PointerReceiver {
public:
    StripDragArea() : PointerReceiver(kBeginDrag | kDrag | kEndDrag) {}

    engine::Ref<engine::UiRect> content;

    void OnDrag(engine::PointerEventData& eventData) override;
};
