#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wire/records/Bundle.h"
#include "wire/records/WireTypes.h"

namespace Tanglow::Common {

// Picks a role.
struct RequestChooseRoleBundle : Bundle {
    int32_t RoleID{};
};

}  // namespace Tanglow::Common
