#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wire/records/Bundle.h"
#include "wire/records/WireTypes.h"

namespace Tanglow::Common {

// The outcome of a registration.
struct ResponeRegisterBundle : Bundle {
    bool Result{};
};

}  // namespace Tanglow::Common
