#pragma once
#include "engine/math/Vector.h"

namespace engine {

class Object;
class World;

// Reports what the current touch is on. A touch is current while the primary pointer is held,
// and in the frame it goes down or up; its UI object is the topmost UI object under it, or none.
class TouchDetector {
public:
    struct TouchInfo {
        bool touching = false;
        Vector2 position;
        Object* uiObject = nullptr;  // valid for the frame only
    };

    explicit TouchDetector(World& world) : world_(world) {}

    TouchInfo current() const;
    Object* uiObjectUnderTouch() const { return current().uiObject; }
    bool IsOverUi() const { return uiObjectUnderTouch() != nullptr; }

private:
    World& world_;
};

}  // namespace engine
