#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wire/records/Bundle.h"
#include "wire/records/WireTypes.h"

namespace Tanglow::Common {

// Creates a role with a look and a name.
struct RequestCreateRoleBundle : Bundle {
    int32_t RID{};
    NullableString Name{};
};

}  // namespace Tanglow::Common
