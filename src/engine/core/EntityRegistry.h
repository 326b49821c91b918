#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/core/Entity.h"
#include "engine/core/SlotTable.h"

namespace engine {

// Slot table behind generation-checked handles.
class EntityRegistry {
public:
    EntityId Add(Entity* entity);
    // After Remove, handles with that id resolve to none.
    void Remove(EntityId id);
    Entity* Resolve(EntityId id) const;
    size_t liveCount() const { return slots_.liveCount(); }

private:
    SlotTable<Entity*, EntityId> slots_;
};

}  // namespace engine
