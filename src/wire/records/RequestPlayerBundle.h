#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wire/records/Bundle.h"
#include "wire/records/WireTypes.h"

namespace Tanglow::Common {

// Asks for the player.
struct RequestPlayerBundle : Bundle {};

}  // namespace Tanglow::Common
