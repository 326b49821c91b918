#pragma once
#include <tuple>
#include <utility>

namespace Quorvale::Battle {

// The saved battle switches, the preference file "BattleSetting".
struct BattleSettingData {
    bool IsAutoBattle = false;
    bool IsSpeedUp = false;

    static constexpr auto Fields() {
        return std::make_tuple(std::pair{"IsAutoBattle", &BattleSettingData::IsAutoBattle},
                               std::pair{"IsSpeedUp", &BattleSettingData::IsSpeedUp});
    }
};

}  // namespace Quorvale::Battle
