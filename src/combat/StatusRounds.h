#pragma once
#include <string_view>
#include <vector>

#include "combat/Buff.h"

namespace Quorvale::Battle {

class BattleEventSink;

// The round rule shared by both kinds of combatant.
class StatusRounds {
public:
    static bool Has(const std::vector<Buff>& status, std::string_view id);
    static const Buff* First(const std::vector<Buff>& status, std::string_view id);
    // Uses one round of the first status with that id: with rounds left it moves to the end one
    // round shorter; in its last round it is removed and its effect stopped. A status without an
    // effect (one from the server) has nothing to stop.
    static void UseRound(std::vector<Buff>& status, std::string_view id, BattleEventSink* sink);
};

}  // namespace Quorvale::Battle
