#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wire/records/Bundle.h"
#include "wire/records/WireTypes.h"

namespace Tanglow::Common {

// The player.
struct ResponePlayerBundle : Bundle {
    int32_t UserID{};
    int32_t RoleID{};
    int32_t RID{};
    int16_t Level{};
    NullableString Name = std::string();
    int32_t Coin{};
    int32_t GoldCoin{};
    int32_t BagSize{};
    int32_t PetSize{};
    int32_t FarmSize{};
    int16_t Fatigue{};
    float Wallet{};
    Array<Array<int32_t>> Team{};
    int32_t Exp{};
};

}  // namespace Tanglow::Common
