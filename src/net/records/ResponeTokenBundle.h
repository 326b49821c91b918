#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "net/records/Bundle.h"
#include "net/WireTypes.h"

namespace Tanglow::Common {

// A new login token.
struct ResponeTokenBundle : Bundle {
};

}  // namespace Tanglow::Common
