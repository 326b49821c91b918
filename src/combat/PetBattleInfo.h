#pragma once
#include <string>
#include <vector>

#include "combat/Gauge.h"
#include "combat/PetBattleData.h"

namespace Quorvale::Battle {

// The pet side: the cards and the shared power pool.
class PetBattleInfo {
public:
    static constexpr float kMaxPower = 10;

    std::vector<PetBattleData> _petBattleData;
    Gauge PetPowerFill;
    float PowerValue = 0;
    std::string AutoText = "Auto";
    bool AutoTextWhite = false;
    int AutoBattleImage = 0;  // picture of AutoBattleSprite: 0 off, 1 on
    std::string SpeedRateText = "1";
    float AllBlack_CG = 0;
    bool AllBlack_Blocks = false;  // the black cover takes the taps

    // Adds to the pool; above 10 gives 10, 0 or below gives 0.
    void DoPowerValue(float value);
};

}  // namespace Quorvale::Battle
