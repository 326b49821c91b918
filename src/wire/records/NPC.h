#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wire/records/WireTypes.h"

namespace Tanglow::Common {

// A character introduction.
struct NPC {
    int32_t RID{};
    NullableString Name = std::string();
    NullableString Sex = std::string();
    NullableString Memo = std::string();
    int32_t Personality{};
    NullableString FName = std::string();
};

}  // namespace Tanglow::Common
