#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wire/records/Bundle.h"
#include "wire/records/WireTypes.h"

namespace Tanglow::Common {

// The account.
struct ResponeUserBundle : Bundle {
    int32_t UserID{};
    float Wallet{};
    NullableString Referral = std::string();
    NullableString Res = std::string();
    DateTime RegTime = DateTime::Now();
    NullableString TName = std::string();
};

}  // namespace Tanglow::Common
