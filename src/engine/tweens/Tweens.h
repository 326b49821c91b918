#pragma once
#include <functional>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/tweens/Tween.h"
#include "engine/tweens/TweenSequence.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class Object;
class UiRect;

// Makes tweens in the current world. Each one moves its target from the value it has when the
// tween starts, plays at once and ends, without its complete callback, if the target is destroyed.
// A null target gives an inactive handle (logged). Times below 0 count as 0.
// Rotations take the short way round on each axis; world moves and turns use the object's
// world placement as Object::position does (parents' offsets and angles add up).
class Tweens {
public:
    static TweenSequence Sequence();

    static Tween Fade(CanvasGroup* group, float to, float seconds);
    static Tween Fade(Graphic* graphic, float to, float seconds);
    static Tween Tint(Graphic* graphic, Color to, float seconds);
    static Tween Fill(Image* image, float to, float seconds);

    static Tween AnchorMove(UiRect* rect, Vector2 to, float seconds);
    static Tween AnchorMoveX(UiRect* rect, float to, float seconds);
    static Tween AnchorMoveY(UiRect* rect, float to, float seconds);
    static Tween LocalMove(Object* object, Vector3 to, float seconds);
    static Tween LocalMoveX(Object* object, float to, float seconds);
    static Tween LocalMoveY(Object* object, float to, float seconds);
    static Tween Move(Object* object, Vector3 worldTo, float seconds);

    static Tween Scale(Object* object, Vector3 to, float seconds);
    static Tween Scale(Object* object, float to, float seconds);
    static Tween LocalRotate(Object* object, Vector3 eulerTo, float seconds);
    static Tween Rotate(Object* object, Vector3 worldEulerTo, float seconds);

    // Shakes wobble around the start value with a strength that dies away, vibrato times a
    // second, and end on the start value. Linear unless eased otherwise.
    static Tween ShakePosition(Object* object, float seconds, Vector3 strength, int vibrato = 10);
    static Tween ShakeAnchor(UiRect* rect, float seconds, Vector2 strength, int vibrato = 10);
    static Tween ShakeRotation(Object* object, float seconds, Vector3 strength, int vibrato = 10);

    // Any float: get is read at the start, set is called every step. Link the tween to the
    // owner of what set touches (SetLink) when that may be destroyed first.
    static Tween To(std::function<float()> get, std::function<void(float)> set, float to, float seconds);
};

}  // namespace engine
