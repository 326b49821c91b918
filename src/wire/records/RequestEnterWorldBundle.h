#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wire/records/Bundle.h"
#include "wire/records/WireTypes.h"

namespace Tanglow::Common {

// Enters the world with a role.
struct RequestEnterWorldBundle : Bundle {
    int32_t RoleID{};
};

}  // namespace Tanglow::Common
