#pragma once
#include "engine/core/Component.h"

namespace engine {

// Opacity and input flags for an object and everything below it. Groups multiply their alpha
// down the tree; a group that is not interactable makes the widgets below it ignore presses;
// a group that does not block raycasts lets the pointer pass through the graphics below it.
// Only enabled groups count.
class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    void setAlpha(float value);
    bool interactable = true;
    bool blocksRaycasts = true;

    // Through every enabled group from the object up to the root.
    static float EffectiveAlpha(const Object* object);
    static bool AllowsInteraction(const Object* object);
    static bool AllowsRaycasts(const Object* object);

private:
    float alpha_ = 1.f;
};

}  // namespace engine
