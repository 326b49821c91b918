#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wire/records/Bundle.h"
#include "wire/records/WireTypes.h"

namespace Tanglow::Common {

// The server version, its clock and the reply time-out (arrives plain).
struct ResponeVersionBundle : Bundle {
    NullableString Version{};
    int32_t Timeout{};
};

}  // namespace Tanglow::Common
