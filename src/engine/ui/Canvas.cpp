/*
 * Finds the canvases that have no other canvas above them and puts them in draw order, and asks
 * for the event router as soon as a canvas is created.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/UiEventRouter.h"

namespace engine {

bool Canvas::isRootCanvas() const {
    // Starts at the parent, so the object's own canvas does not count against it.
    for (const Object* o = object()->parent(); o != nullptr; o = o->parent()) {
        if (o->GetComponent<Canvas>() != nullptr) return false;
    }
    return true;
}

// The result is not needed; asking for the service is what starts the routing.
void Canvas::OnCreate() { world().Service<UiEventRouter>(); }

std::vector<Canvas*> Canvas::RootCanvases(World& world) {
    std::vector<Canvas*> all = world.FindAllComponents<Canvas>();
    std::vector<Canvas*> out;
    for (Canvas* c : all) {
        if (c->isLive() && c->isRootCanvas()) out.push_back(c);
    }
    // FindAllComponents is in creation order, so a stable sort keeps later canvases on top.
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

}  // namespace engine
