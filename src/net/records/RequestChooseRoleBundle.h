#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "net/records/Bundle.h"
#include "net/WireTypes.h"

namespace Tanglow::Common {

// Picks a role.
struct RequestChooseRoleBundle : Bundle {
    int32_t RoleID{};
};

}  // namespace Tanglow::Common
