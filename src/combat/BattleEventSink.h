#pragma once
#include "combat/BattleEvent.h"

namespace Quorvale::Battle {

// Receives the battle's presentation events, in the order the battle makes them.
class BattleEventSink {
public:
    virtual ~BattleEventSink() = default;
    virtual void OnBattleEvent(const BattleEvent& event) = 0;
};

}  // namespace Quorvale::Battle
