#pragma once
#include "engine/math/Vector.h"

namespace engine {

class Object;

// What a pointer event carries. The objects are valid for the call only.
struct PointerEventData {
    Vector2 position;               // screen pixels now
    Vector2 pressPosition;          // where the press began
    Vector2 delta;                  // movement since the last event of this press
    Object* hitObject = nullptr;    // the topmost UI object under the pointer now
    Object* pressObject = nullptr;  // the object that took the press
    bool dragging = false;
};

}  // namespace engine
