#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wire/records/Bundle.h"
#include "wire/records/WireTypes.h"

namespace Tanglow::Common {

// Equips the role.
struct RequestPlayerWearBundle : Bundle {
    Array<int32_t> Equip{};
};

}  // namespace Tanglow::Common
