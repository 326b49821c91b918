#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wire/records/Bundle.h"
#include "wire/records/WireTypes.h"

namespace Tanglow::Common {

// Asks for the roles of the account.
struct RequestRolesBundle : Bundle {
    NullableString Auth = std::string();
};

}  // namespace Tanglow::Common
