#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "net/records/Bundle.h"
#include "net/WireTypes.h"

namespace Tanglow::Common {

// Enters the world with a role.
struct RequestEnterWorldBundle : Bundle {
    int32_t RoleID{};
};

}  // namespace Tanglow::Common
