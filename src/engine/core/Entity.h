#pragma once
#include <cstdint>

namespace engine {

// Identity of an object or component. The serial is never reused (not even across worlds), so a
// handle to something destroyed, or to something of an earlier world, resolves to none.
struct EntityId {
    uint32_t index = 0;
    uint64_t serial = 0;  // 0: none
    explicit operator bool() const { return serial != 0; }
    bool operator==(const EntityId&) const = default;
};

class Entity {
public:
    Entity() = default;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    virtual ~Entity() = default;

    EntityId id() const { return id_; }
    // True once destruction was asked for; the memory lives until the end of the frame.
    bool isDestroyed() const { return destroyed_; }

private:
    friend class EntityRegistry;
    friend class Object;
    friend class World;
    EntityId id_;
    bool destroyed_ = false;
};

}  // namespace engine
