#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wire/records/Bundle.h"
#include "wire/records/WireTypes.h"

namespace Tanglow::Common {

// Registers an account.
struct RequestRegisterAccBundle : Bundle {
    NullableString Auth = std::string();
    NullableString Device = std::string();
    NullableString DeviceMode = std::string();
    NullableString DeviceVersion = std::string();
    NullableString Mail = std::string();
    NullableString Password = std::string();
    NullableString Referral = std::string();
    NullableString TName = std::string();
};

}  // namespace Tanglow::Common
