#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wire/records/WireTypes.h"

namespace Tanglow::Common {

// One stage of the stage table.
struct Mission {
    int32_t Chapter{};
    int32_t Section{};
    NullableString Type = std::string();
    NullableString Title = std::string();
    NullableString NID = std::string();
    int16_t Deplete{};
    Array<bool> Star{};
};

}  // namespace Tanglow::Common
