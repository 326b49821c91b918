#pragma once
#include <vector>

#include "engine/core/Entity.h"

namespace engine {

class Trigger2D;
class World;

// The world's 2D trigger contacts. In the tween phase, after every tween has stepped (its hook is
// added after the tween runner's), it tests each pair of enabled triggers on active objects and
// tells both objects' enabled TriggerReceiver2D components of every contact that began (enter) or
// ended (exit) since the last test. A trigger that is disabled, deactivated or destroyed ends its
// contacts at the next test; the exit goes to whichever side is still there and active (naming
// the other while it is not yet freed). Contacts are reported
// in the order the triggers were enabled, pair by pair.
class TriggerContacts2D {
public:
    explicit TriggerContacts2D(World& world);
    ~TriggerContacts2D();
    TriggerContacts2D(const TriggerContacts2D&) = delete;
    TriggerContacts2D& operator=(const TriggerContacts2D&) = delete;

    void Add(Trigger2D* trigger);
    void Remove(Trigger2D* trigger);
    // Runs the test now; the tween phase calls it.
    void Step();
    int contactCount() const { return static_cast<int>(contacts_.size()); }

private:
    struct Contact {
        EntityId a, b;
    };
    World& world_;
    int hook_ = 0;
    std::vector<EntityId> triggers_;  // enabled ones, in enabling order
    std::vector<Contact> contacts_;
};

}  // namespace engine
