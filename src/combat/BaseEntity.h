#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"

namespace engine {
class SkinnedMeshRenderer;
}

namespace Quorvale {

// Base of a turn-battle fighter model: finds the model's named anchor points and shows or hides
// its aim marker.
class BaseEntity : public engine::Component {
public:
    static constexpr const char* kUiAnchor = "UI_position";
    static constexpr const char* kBodyEffectAnchor = "BEffect_position";
    static constexpr const char* kFloorEffectAnchor = "FEffect_position";
    static constexpr const char* kDamageAnchor = "Damage_position";
    static constexpr const char* kSpawnAnchor = "SpawnPosition";
    static constexpr const char* kAimAnchor = "Aim_position";

    engine::Ref<engine::Object> uiContainer;
    engine::Ref<engine::Object> bodyEffectContainer;
    engine::Ref<engine::Object> floorEffectContainer;
    engine::Ref<engine::Object> damageContainer;
    engine::Ref<engine::Object> spawntransform;
    engine::Ref<engine::Object> uiHandler;
    engine::Ref<engine::Object> aimContainer;
    engine::ObjectTemplate aimObject;
    engine::Ref<engine::Object> aimObject_Entity;
    std::vector<engine::Ref<engine::SkinnedMeshRenderer>> Mats;

    // Sets an unset field to the first direct child with exactly that name; an empty name or a
    // field already set is left alone.
    void FindTarget(engine::Ref<engine::Object>& field, const std::string& name) const;
    void SetuiHandler(engine::Object* canvas) { uiHandler = canvas; }
    // On: shows the marker, cloning it under the aim anchor the first time; off: hides it.
    void SetAiming(bool on);
    // Removes the marker for good.
    void Dead();

protected:
    void OnCreate() override;
};

}  // namespace Quorvale
