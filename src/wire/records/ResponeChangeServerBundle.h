#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wire/records/Bundle.h"
#include "wire/records/WireTypes.h"

namespace Tanglow::Common {

// Tells the client to switch server.
struct ResponeChangeServerBundle : Bundle {
    NullableString IP = std::string();
    int32_t Port{};
    NullableString M = std::string();
    int32_t Index{};
};

}  // namespace Tanglow::Common
