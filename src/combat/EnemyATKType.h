#pragma once
#include <cstdint>

namespace Quorvale::Battle {

// An enemy's targeting rule.
enum class EnemyATKType : int32_t {
    None = 0,
    Player_Single_Random = 1,
    Player_Single_Level = 2,
    Player_Single_HP = 3
};

}  // namespace Quorvale::Battle
