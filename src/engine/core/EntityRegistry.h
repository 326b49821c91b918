#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Entity.h"

namespace engine {

// Slot table behind generation-checked handles.
class EntityRegistry {
public:
    EntityId Add(Entity* entity);
    // After Remove, handles with that id resolve to none.
    void Remove(EntityId id);
    Entity* Resolve(EntityId id) const;
    size_t liveCount() const { return live_; }

private:
    struct Slot {
        Entity* entity = nullptr;
        uint64_t serial = 0;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    size_t live_ = 0;
};

}  // namespace engine
