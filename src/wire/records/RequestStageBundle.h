#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wire/records/Bundle.h"
#include "wire/records/WireTypes.h"

namespace Tanglow::Common {

// Asks for a stage.
struct RequestStageBundle : Bundle {
    int32_t Chapter{};
    int32_t Section{};
    int32_t nouse{};
};

}  // namespace Tanglow::Common
