#pragma once
#include <cstdint>

namespace Quorvale::Battle {

// A player's input to the battle; applied at the start of the next step.
struct BattleCommand {
    enum class Kind : uint8_t { Start, TapIcon, TapSkill, Auto, SpeedUp, Pause };
    Kind kind = Kind::Start;
    int32_t slot = -1;  // the pet card, for the taps
};

}  // namespace Quorvale::Battle
