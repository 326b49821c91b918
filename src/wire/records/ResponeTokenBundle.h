#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wire/records/Bundle.h"
#include "wire/records/WireTypes.h"

namespace Tanglow::Common {

// A new login token.
struct ResponeTokenBundle : Bundle {};

}  // namespace Tanglow::Common
