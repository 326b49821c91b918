#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "net/records/Bundle.h"
#include "net/WireTypes.h"

namespace Tanglow::Common {

// Asks for the pet list.
struct RequestPetsListBundle : Bundle {
};

}  // namespace Tanglow::Common
