#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wire/records/ResponeBagEditBundle.h"
#include "wire/records/WireTypes.h"

namespace Tanglow::Common {

// The rewards of a settled stage.
struct ResponeResultBundle : ResponeBagEditBundle {
    int32_t Exp{};
};

}  // namespace Tanglow::Common
