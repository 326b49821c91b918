/*
 * Moves the dragged object in world coordinates and changes its parent without a jump, by saving
 * the world position before SetParent and writing it back after. The parent to return to is taken
 * once, on the first frame; the position is taken anew at each drag start.
 */
#include "shell/widgets/DragHandler.h"

#include "engine/core/Object.h"
#include "engine/ui/PointerEventData.h"
#include "shell/placeholders/FormationManager.h"

namespace {
void SetWorldPosition(engine::Object* o, engine::Vector3 world) {
    engine::Object* parent = o->parent();
    // Only the parent's position is taken off, not its rotation or scale: world x 100 under a
    // parent at x 20 gives local x 80.
    o->localPosition = parent != nullptr ? world - parent->position() : world;
}

void ReparentKeepingPlacement(engine::Object* o, engine::Object* parent) {
    engine::Vector3 world = o->position();
    o->SetParent(parent);
    SetWorldPosition(o, world);
}
}  // namespace

void DragHandler::OnFirstFrame() { OriParent = object()->parent(); }

void DragHandler::OnBeginDrag(engine::PointerEventData&) {
    OriPos = object()->position();
    if (engine::Object* over = DragCanTrans.get()) ReparentKeepingPlacement(object(), over);
}

void DragHandler::OnDrag(engine::PointerEventData& eventData) {
    SetWorldPosition(object(), engine::Vector3{eventData.position.x, eventData.position.y, kDragDepth});
}

void DragHandler::OnEndDrag(engine::PointerEventData&) {
    SetWorldPosition(object(), OriPos);
    if (engine::Object* parent = OriParent.get()) ReparentKeepingPlacement(object(), parent);
}

void DragHandler::OnDrop(engine::PointerEventData&) {
    if (engine::Object* parent = OriParent.get()) ReparentKeepingPlacement(object(), parent);
}
