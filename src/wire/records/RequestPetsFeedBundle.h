#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wire/records/Bundle.h"
#include "wire/records/WireTypes.h"

namespace Tanglow::Common {

// Feeds a pet from a bag entry.
struct RequestPetsFeedBundle : Bundle {
    int32_t PetID{};
    int32_t BagID{};
    int16_t Size{};
};

}  // namespace Tanglow::Common
