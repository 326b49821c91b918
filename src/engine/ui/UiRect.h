#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

// The rectangle of a widget, laid out in its parent's rectangle.
//   pivot: the point of the rectangle that its position names (0..1 of its size);
//   anchors: the part of the parent rectangle it is attached to (min, max; 0..1 of the parent);
//   extraSize: its size minus the anchored part of the parent (its size when both anchors meet);
//   anchoredPosition: the pivot's offset from the anchor point.
// Local position, rotation and scale are the object's own (Object::localPosition, ...), so tweens of
// the object move widgets too; anchoredPosition is read from and written to the local position.
// A root canvas fills the screen (Screen size over its scale factor).
//
// On screen a widget sits at its parents' positions and scales applied in turn; rotation is kept
// for the record but not applied to placement or hit tests.
class UiRect : public Component {
public:
    struct Rect {
        float x = 0.f, y = 0.f, width = 0.f, height = 0.f;
        Vector2 min() const { return {x, y}; }
        Vector2 max() const { return {x + width, y + height}; }
        Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
        bool Contains(Vector2 p) const {
            return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
        }
    };
    // A point of the screen and the scale from local units to pixels.
    struct Placement {
        Vector2 position;
        Vector2 scale{1.f, 1.f};
    };

    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 extraSize{100.f, 100.f};

    Vector2 anchoredPosition() const;
    void setAnchoredPosition(Vector2 position);
    Vector2 localPosition2() const;
    // The rectangle's size (parent's anchored part plus extraSize).
    Vector2 size() const;
    // Sets extraSize so the size becomes this with the current anchors.
    void setSize(Vector2 size);
    void setWidth(float width) { setSize({width, size().y}); }
    void setHeight(float height) { setSize({size().x, height}); }
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void setOffsetMin(Vector2 value);
    void setOffsetMax(Vector2 value);
    // Local rectangle around the pivot.
    Rect rect() const;

    Rect screenRect() const;
    Vector2 ScreenToLocal(Vector2 screen) const;

    // For any object: an object without a rectangle is a point at its local position.
    static Placement ScreenPlacement(const Object* object);
    static Rect ScreenRectOf(const Object* object);
    static Vector2 SizeOf(const Object* object);

private:
    Vector2 AnchorReference() const;
};

}  // namespace engine
