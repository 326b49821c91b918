#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wire/records/Bundle.h"
#include "wire/records/WireTypes.h"

namespace Tanglow::Common {

// Signs in with e-mail and password.
struct RequestLoginBundle : Bundle {
    NullableString Auth = std::string();
    NullableString Device = std::string();
    NullableString DeviceMode = std::string();
    NullableString DeviceVer = std::string();
    NullableString Mail = std::string();
    NullableString Password = std::string();
};

}  // namespace Tanglow::Common
