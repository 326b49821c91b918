#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wire/records/Bundle.h"
#include "wire/records/WireTypes.h"

namespace Tanglow::Common {

// Asks for the pet list.
struct RequestPetsListBundle : Bundle {};

}  // namespace Tanglow::Common
