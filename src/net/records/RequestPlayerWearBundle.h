#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "net/records/Bundle.h"
#include "net/WireTypes.h"

namespace Tanglow::Common {

// Equips the role.
struct RequestPlayerWearBundle : Bundle {
    Array<int32_t> Equip{};
};

}  // namespace Tanglow::Common
