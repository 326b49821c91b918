#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "net/records/ResponeBagEditBundle.h"
#include "net/WireTypes.h"

namespace Tanglow::Common {

// The rewards of a settled stage.
struct ResponeResultBundle : ResponeBagEditBundle {
    int32_t Exp{};
};

}  // namespace Tanglow::Common
