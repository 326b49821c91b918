/*
 * Answers for an object by walking from it up to the root and combining the enabled groups on the
 * way. Nothing is cached, so a changed flag, alpha or parent counts at the next call.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace engine {

void CanvasGroup::setAlpha(float value) { alpha_ = std::clamp(value, 0.f, 1.f); }

// An alpha of 0.5 on the object and 0.5 on its parent give 0.25; with no groups, or a null object,
// the result is 1.
float CanvasGroup::EffectiveAlpha(const Object* object) {
    float a = 1.f;
    for (const Object* o = object; o != nullptr; o = o->parent()) {
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (g->enabled()) a *= g->alpha();
        }
    }
    return a;
}

// One refusing group is enough, and a group further down cannot lift it.
bool CanvasGroup::AllowsInteraction(const Object* object) {
    for (const Object* o = object; o != nullptr; o = o->parent()) {
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (g->enabled() && !g->interactable) return false;
        }
    }
    return true;
}

bool CanvasGroup::AllowsRaycasts(const Object* object) {
    for (const Object* o = object; o != nullptr; o = o->parent()) {
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (g->enabled() && !g->blocksRaycasts) return false;
        }
    }
    return true;
}

}  // namespace engine
