#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Object;
class World;

// Destruction after a wait in scaled seconds (a world service). Due objects are marked in the
// tween phase and freed in that frame's destroy phase; an object destroyed before is skipped.
class DelayedDestroy {
public:
    explicit DelayedDestroy(World& world);
    ~DelayedDestroy();
    DelayedDestroy(const DelayedDestroy&) = delete;
    DelayedDestroy& operator=(const DelayedDestroy&) = delete;

    // Null objects are ignored; a wait of 0 or less destroys in this frame's tween phase.
    static void After(Object* object, float seconds);

    size_t pending() const { return pending_.size(); }

private:
    void Run();

    struct Entry {
        Ref<Object> target;
        int64_t dueNs;
    };
    World& world_;
    int hook_;
    std::vector<Entry> pending_;
};

}  // namespace engine
