#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wire/records/Bundle.h"
#include "wire/records/WireTypes.h"

namespace Tanglow::Common {

// Asks for the experience table.
struct RequestExpTableBundle : Bundle {};

}  // namespace Tanglow::Common
