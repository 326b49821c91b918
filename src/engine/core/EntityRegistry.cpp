/*
 * Maps ids to raw entity pointers; Add also writes the id into the entity, and Remove leaves the
 * entity itself alone.
 */
#include "engine/core/EntityRegistry.h"

namespace engine {

EntityId EntityRegistry::Add(Entity* entity) {
    EntityId id = slots_.Add(entity);
    entity->id_ = id;
    return id;
}

void EntityRegistry::Remove(EntityId id) { slots_.Remove(id); }

Entity* EntityRegistry::Resolve(EntityId id) const {
    Entity* const* slot = slots_.Find(id);
    return slot ? *slot : nullptr;
}

}  // namespace engine
