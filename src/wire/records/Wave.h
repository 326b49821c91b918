#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wire/records/Monster.h"
#include "wire/records/WireTypes.h"

namespace Tanglow::Common {

// One wave of a stage and its enemies.
struct Wave {
    int32_t WID{};
    RecordArray<Common::Monster> monsters{};
};

}  // namespace Tanglow::Common
