#pragma once
#include "engine/ui/PointerEventData.h"

namespace engine {

// Mixed into a component that takes pointer events. The router sends an event to the nearest
// object, from the topmost raycast target under the pointer upwards, that has an active, enabled
// component receiving that kind (the kinds given to the constructor):
//   down    on press; the receiving object keeps the press (else the nearest click receiver does);
//   up      on release, to the object that kept the press, wherever the pointer is;
//   click   after up, when the click receiver under the release is the object that kept the press;
//   begin drag, drag, end drag  to the nearest drag receiver of the press, once the pointer has
//           moved kDragThreshold pixels (a press kept by another object then gets up and no click);
//   drop    on release during a drag, to the nearest drop receiver under the pointer, before end drag.
// All receivers of the kind on that object get it, in component order.
class PointerReceiver {
public:
    enum Kind : unsigned {
        kDown = 1u << 0,
        kUp = 1u << 1,
        kClick = 1u << 2,
        kBeginDrag = 1u << 3,
        kDrag = 1u << 4,
        kEndDrag = 1u << 5,
        kDrop = 1u << 6,
    };
    static constexpr float kDragThreshold = 10.f;

    explicit PointerReceiver(unsigned kinds) : kinds_(kinds) {}
    virtual ~PointerReceiver() = default;
    unsigned pointerKinds() const { return kinds_; }

    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
    virtual void OnDrop(PointerEventData&) {}

protected:
    void setPointerKinds(unsigned kinds) { kinds_ = kinds; }

private:
    unsigned kinds_;
};

}  // namespace engine
