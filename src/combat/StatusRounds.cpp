/*
 * Finds statuses by ID and counts their rounds down in the caller's own list. Lookups take the
 * first match, and using a round replaces that entry with a shorter one or ends it and reports the
 * stop through the sink.
 */
#include "combat/StatusRounds.h"

#include <algorithm>

#include "combat/BattleEventSink.h"

namespace Quorvale::Battle {

// The result points into the vector, so a later UseRound on the same list can leave it dangling.
const Buff* StatusRounds::First(const std::vector<Buff>& status, std::string_view id) {
    auto it = std::find_if(status.begin(), status.end(), [&](const Buff& b) { return b.ID == id; });
    return it == status.end() ? nullptr : &*it;
}

bool StatusRounds::Has(const std::vector<Buff>& status, std::string_view id) {
    return First(status, id) != nullptr;
}

void StatusRounds::UseRound(std::vector<Buff>& status, std::string_view id, BattleEventSink* sink) {
    auto it = std::find_if(status.begin(), status.end(), [&](const Buff& b) { return b.ID == id; });
    if (it == status.end()) return;
    Buff used = *it;
    status.erase(it);
    if (used.Round > 1) {
        // With Round 3 the new entry holds 2; with Round 1 this branch is skipped and the status
        // ends.
        Buff next;
        next.ID = used.ID;
        next.Level = used.Level;
        next.Round = used.Round - 1;
        next.BuffBelongs = used.BuffBelongs;
        status.push_back(std::move(next));
        return;
    }
    if (used.BuffBelongs != Buff::kNoEffect && sink != nullptr) {
        BattleEvent stop;
        stop.kind = BattleEvent::Kind::EffectStop;
        stop.slot = used.BuffBelongs;
        stop.name = used.ID;
        sink->OnBattleEvent(stop);
    }
}

}  // namespace Quorvale::Battle
