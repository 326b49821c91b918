/*
 * Keeps a list of objects with due times in clock nanoseconds; After adds to it, and Run, hooked
 * into the Tweens phase, destroys what is due.
 */
#include "engine/core/DelayedDestroy.h"

#include <cmath>
#include <utility>

#include "engine/core/World.h"

namespace engine {

DelayedDestroy::DelayedDestroy(World& world)
    : world_(world), hook_(world.AddPhaseHook(FramePhase::Tweens, [this] { Run(); })) {}

// The hook captures this, so it must not outlive the object.
DelayedDestroy::~DelayedDestroy() { world_.RemovePhaseHook(hook_); }

void DelayedDestroy::After(Object* object, float seconds) {
    if (object == nullptr) return;
    DelayedDestroy& self = object->world().Service<DelayedDestroy>();
    // NaN fails the comparison too and counts as 0; 1.5 seconds becomes 1500000000 ns.
    double wait = seconds > 0.f ? static_cast<double>(seconds) : 0.0;
    auto waitNs = static_cast<int64_t>(std::llround(wait * 1e9));
    self.pending_.push_back({Ref<Object>(object), self.world_.clock().timeNs() + waitNs});
}

void DelayedDestroy::Run() {
    const int64_t now = world_.clock().timeNs();
    // Destroying may run steps that schedule more; those wait for a later pass.
    std::vector<Entry> due;
    std::erase_if(pending_, [&](Entry& e) {
        if (!e.target) return true;
        if (e.dueNs > now) return false;
        // Moved out first, because a Destroy that leads to After would grow pending_ during the
        // erase.
        due.push_back(std::move(e));
        return true;
    });
    for (Entry& e : due) {
        // Resolved again, as an earlier Destroy in this loop may have ended this target.
        if (Object* o = e.target.get()) world_.Destroy(o);
    }
}

}  // namespace engine
