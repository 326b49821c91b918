#include "engine/core/EntityRegistry.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<uint64_t> g_nextSerial{1};
}

EntityId EntityRegistry::Add(Entity* entity) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.entity = entity;
    slot.serial = g_nextSerial.fetch_add(1, std::memory_order_relaxed);
    ++live_;
    EntityId id{index, slot.serial};
    entity->id_ = id;
    return id;
}

void EntityRegistry::Remove(EntityId id) {
    if (id.index >= slots_.size()) return;
    Slot& slot = slots_[id.index];
    if (slot.serial != id.serial || slot.entity == nullptr) return;
    slot.entity = nullptr;
    slot.serial = 0;
    free_.push_back(id.index);
    --live_;
}

Entity* EntityRegistry::Resolve(EntityId id) const {
    if (!id || id.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id.index];
    return slot.serial == id.serial ? slot.entity : nullptr;
}

}  // namespace engine
