#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wire/records/WireTypes.h"

namespace Tanglow::Common {

// The base of every TCP message record: the login token and the send time.
struct Bundle {
    NullableString Token = std::string();
    DateTime time{};
};

}  // namespace Tanglow::Common
