#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wire/records/Bundle.h"
#include "wire/records/WireTypes.h"

namespace Tanglow::Common {

// Signs out.
struct RequestLogoutBundle : Bundle {};

}  // namespace Tanglow::Common
