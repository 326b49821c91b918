#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wire/records/WireTypes.h"

namespace Tanglow::Common {

// One role of the account.
struct Role {
    int32_t RoleID{};
    int32_t RID{};
    NullableString Name{};
    int16_t Level{};
    int16_t Fatigue{};
    float Wallet{};
    int32_t Coin{};
    int32_t GoldCoin{};
    DateTime LastLoginTime{};
};

}  // namespace Tanglow::Common
