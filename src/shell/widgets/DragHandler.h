#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/PointerReceiver.h"

class FormationManager;

// Lets the player drag a UI element; while dragged it may sit under DragCanTrans (drawn above
// the rest), and it snaps back to where it came from when released.
class DragHandler : public engine::Component, public engine::PointerReceiver {
public:
    static constexpr float kDragDepth = -260.f;

    DragHandler() : PointerReceiver(kBeginDrag | kDrag | kEndDrag | kDrop) {}

    engine::Vector3 OriPos;
    engine::Ref<engine::Object> OriParent;
    engine::Ref<FormationManager> manager;  // set with the scene; not read
    engine::Ref<engine::Object> DragCanTrans;

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnDrop(engine::PointerEventData& eventData) override;

protected:
    void OnFirstFrame() override;
};
