#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wire/records/Bundle.h"
#include "wire/records/WireTypes.h"

namespace Tanglow::Common {

// A refusal by the server, shown as an error popup.
struct ResponeRejectBundle : Bundle {
    uint16_t Code{};
    NullableString Error{};
    NullableString Title{};
    NullableString Memo{};
    NullableString Level{};
};

}  // namespace Tanglow::Common
