#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "net/records/Bundle.h"
#include "net/WireTypes.h"

namespace Tanglow::Common {

// The outcome of a registration.
struct ResponeRegisterBundle : Bundle {
    bool Result{};
};

}  // namespace Tanglow::Common
