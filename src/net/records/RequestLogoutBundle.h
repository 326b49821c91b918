#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "net/records/Bundle.h"
#include "net/WireTypes.h"

namespace Tanglow::Common {

// Signs out.
struct RequestLogoutBundle : Bundle {
};

}  // namespace Tanglow::Common
