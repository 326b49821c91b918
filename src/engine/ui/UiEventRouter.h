#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {

class Graphic;
class Object;
class PointerReceiver;
class World;
struct PointerEventData;

// Delivers the primary pointer's events of each frame (World input phase) to the widgets, as
// PointerReceiver describes. The target of a pointer is the topmost raycastable graphic under it:
// root canvases from the highest sorting order down, and within a canvas the last drawn
// (depth first, later children on top). A canvas group that blocks raycasts (the default) keeps
// its graphics as targets, so a panel over a button takes the press even when it is transparent;
// one that does not lets the pointer through.
//
// A press also sets the selected object: the nearest interactable Selectable above the target,
// or none; the previous one is deselected first.
class UiEventRouter {
public:
    explicit UiEventRouter(World& world);
    ~UiEventRouter();
    UiEventRouter(const UiEventRouter&) = delete;
    UiEventRouter& operator=(const UiEventRouter&) = delete;

    // The topmost UI object under a screen point (the object of the graphic hit), or none.
    Object* Raycast(Vector2 screen) const;
    // Every raycastable graphic's object under the point, topmost first.
    std::vector<Object*> RaycastAll(Vector2 screen) const;

    Object* selectedObject() const { return selected_.get(); }
    void SetSelectedObject(Object* object);

    // The object that keeps the current press, and whether a drag runs.
    Object* pressObject() const { return press_.get(); }
    bool pointerHeld() const { return held_; }
    bool dragging() const { return dragging_; }

    // The nearest object from this one up (itself included) with a receiver of one of the kinds.
    static Object* FindReceiver(Object* from, unsigned kinds);

private:
    void Route();
    void Down(Vector2 position);
    void Move(Vector2 position);
    void Up(Vector2 position);
    void Send(Object* target, unsigned kind, PointerEventData& data);
    PointerEventData Data(Vector2 position, Object* hit) const;

    World& world_;
    int hook_ = 0;
    bool held_ = false;
    bool dragging_ = false;
    bool eligibleForClick_ = false;
    Vector2 pressPosition_;
    Vector2 lastPosition_;
    Ref<Object> press_;
    Ref<Object> drag_;
    Ref<Object> selected_;
};

}  // namespace engine
