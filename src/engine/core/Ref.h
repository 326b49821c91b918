#pragma once
#include "engine/core/Entity.h"

namespace engine {

Entity* ResolveInCurrentWorld(EntityId id);

// A generation-checked handle to an object or component of the current world. It reads as none
// once its target is destroyed (from the moment destruction is asked for).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) : id_(target ? static_cast<const Entity*>(target)->id() : EntityId{}) {}  // NOLINT

    T* get() const {
        Entity* e = ResolveInCurrentWorld(id_);
        if (e == nullptr || e->isDestroyed()) return nullptr;
        return static_cast<T*>(e);
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return id_ == other.id_; }
    bool operator==(const T* other) const { return get() == other; }

    EntityId id() const { return id_; }
    void reset() { id_ = {}; }

private:
    EntityId id_;
};

}  // namespace engine
