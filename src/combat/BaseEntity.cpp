/*
 * Ties a fighter model to its named anchor objects and manages one aim marker cloned from a
 * template. OnCreate fills the anchor fields through FindTarget and collects the model's skinned
 * meshes. SetAiming then toggles a live marker or clones one under the aim anchor, and Dead
 * destroys it and drops the reference.
 */
#include "combat/BaseEntity.h"

#include "engine/core/World.h"
#include "engine/standins/SkinnedMeshRenderer.h"

namespace Quorvale {

void BaseEntity::OnCreate() {
    FindTarget(uiContainer, kUiAnchor);
    FindTarget(bodyEffectContainer, kBodyEffectAnchor);
    FindTarget(floorEffectContainer, kFloorEffectAnchor);
    FindTarget(damageContainer, kDamageAnchor);
    FindTarget(spawntransform, kSpawnAnchor);
    FindTarget(aimContainer, kAimAnchor);
    Mats.clear();
    for (engine::SkinnedMeshRenderer* mesh : object()->GetComponentsInChildren<engine::SkinnedMeshRenderer>())
        Mats.emplace_back(mesh);
}

void BaseEntity::FindTarget(engine::Ref<engine::Object>& field, const std::string& name) const {
    if (name.empty() || field) return;
    for (engine::Object* child : object()->children()) {
        if (!child->isDestroyed() && child->name() == name) {
            field = child;
            return;
        }
    }
}

void BaseEntity::SetAiming(bool on) {
    if (engine::Object* marker = aimObject_Entity.get()) {
        marker->SetActive(on);
        return;
    }
    // Switching off with no marker present ends here, so nothing is cloned just to be hidden.
    if (!on || !aimObject.valid()) return;
    aimObject_Entity = aimObject.Instantiate(world(), aimContainer.get());
}

void BaseEntity::Dead() {
    if (engine::Object* marker = aimObject_Entity.get()) world().Destroy(marker);
    aimObject_Entity.reset();
}

}  // namespace Quorvale
