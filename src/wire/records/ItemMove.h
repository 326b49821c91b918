#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wire/records/WireTypes.h"

namespace Tanglow::Common {

// A count of one bag entry, as sold.
struct ItemMove {
    int32_t UUID{};
    int16_t Count{};
};

}  // namespace Tanglow::Common
