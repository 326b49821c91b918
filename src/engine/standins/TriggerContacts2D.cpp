/*
 * Keeps a list of enabled triggers and a list of pairs in contact, and compares them with the
 * current rectangles once per step. Step drops dead triggers, reports ended contacts, then
 * searches the remaining pairs for new ones. Both lists hold ids, not pointers, because receivers
 * run in the middle of a step and may destroy or disable triggers.
 */
#include "engine/standins/TriggerContacts2D.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/standins/Trigger2D.h"
#include "engine/standins/TriggerReceiver2D.h"
#include "engine/tweens/TweenRunner.h"

namespace engine {
namespace {

// The cast has no type check, so only ids that came from a Trigger2D may be passed; Add guarantees
// this for the lists.
Trigger2D* Live(EntityId id) {
    Entity* e = ResolveInCurrentWorld(id);
    if (e == nullptr || e->isDestroyed()) return nullptr;
    return static_cast<Trigger2D*>(e);
}

// Destroyed this frame but not yet freed: still worth naming to the side that stays.
Trigger2D* Present(EntityId id) { return static_cast<Trigger2D*>(ResolveInCurrentWorld(id)); }

bool Taking(const Trigger2D* t) { return t != nullptr && t->enabled() && t->object()->activeInTree(); }

void Tell(Trigger2D* mine, Trigger2D* other, bool enter) {
    if (mine == nullptr || other == nullptr || !mine->object()->activeInTree()) return;
    // Receivers may destroy either side; each call re-checks both.
    for (TriggerReceiver2D* r : mine->object()->GetComponents<TriggerReceiver2D>()) {
        // The receiver interface is not a Component, so a cross-cast is needed to read its enabled
        // and destroyed state.
        auto* c = dynamic_cast<Component*>(r);
        if (c == nullptr || !c->enabled() || c->isDestroyed() || mine->isDestroyed() ||
            (enter && other->isDestroyed()))
            continue;
        if (enter)
            r->OnTriggerEnter2D(*mine, *other);
        else
            r->OnTriggerExit2D(*mine, *other);
    }
}

}  // namespace

TriggerContacts2D::TriggerContacts2D(World& world) : world_(world) {
    // Made first, so contacts are tested after the tweens have moved everything.
    world_.Service<TweenRunner>();
    hook_ = world_.AddPhaseHook(FramePhase::Tweens, [this] { Step(); });
}

// The hook captures this, so it must go before the object does.
TriggerContacts2D::~TriggerContacts2D() { world_.RemovePhaseHook(hook_); }

void TriggerContacts2D::Add(Trigger2D* trigger) {
    if (std::find(triggers_.begin(), triggers_.end(), trigger->id()) == triggers_.end())
        triggers_.push_back(trigger->id());
}

void TriggerContacts2D::Remove(Trigger2D* trigger) { std::erase(triggers_, trigger->id()); }

void TriggerContacts2D::Step() {
    std::erase_if(triggers_, [](EntityId id) { return Live(id) == nullptr; });
    // Ended contacts first, so a rectangle that jumps from one trigger to another leaves before it
    // enters.
    std::vector<Contact> kept;
    std::vector<Contact> ended;
    for (const Contact& c : contacts_) {
        Trigger2D* a = Live(c.a);
        Trigger2D* b = Live(c.b);
        if (Taking(a) && Taking(b) && a->Overlaps(*b))
            kept.push_back(c);
        else
            ended.push_back(c);
    }
    // Stored before the exits are told, so a receiver that reads contactCount() no longer counts
    // the ended pairs.
    contacts_ = kept;
    for (const Contact& c : ended) {
        Tell(Live(c.a), Present(c.b), false);
        Tell(Live(c.b), Present(c.a), false);
    }
    // A copy, since receivers may enable or disable triggers during the loop; a newly enabled one
    // is first tested in the next step.
    const std::vector<EntityId> ids = triggers_;
    auto known = [this](EntityId a, EntityId b) {
        return std::any_of(contacts_.begin(), contacts_.end(), [&](const Contact& c) {
            return (c.a == a && c.b == b) || (c.a == b && c.b == a);
        });
    };
    for (size_t i = 0; i < ids.size(); ++i) {
        for (size_t j = i + 1; j < ids.size(); ++j) {
            Trigger2D* a = Live(ids[i]);
            Trigger2D* b = Live(ids[j]);
            // Two triggers on the same object do not form a contact.
            if (!Taking(a) || !Taking(b) || a->object() == b->object() || known(ids[i], ids[j]) ||
                !a->Overlaps(*b))
                continue;
            contacts_.push_back({ids[i], ids[j]});
            Tell(a, b, true);
            // Looked up again because the receivers of the first call may have destroyed either
            // trigger.
            Tell(Live(ids[j]), Live(ids[i]), true);
        }
    }
}

}  // namespace engine
