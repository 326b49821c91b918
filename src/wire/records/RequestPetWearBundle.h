#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wire/records/Bundle.h"
#include "wire/records/WireTypes.h"

namespace Tanglow::Common {

// Equips chips on a pet.
struct RequestPetWearBundle : Bundle {
    Array<int32_t> Chip{};
    int32_t PetID{};
};

}  // namespace Tanglow::Common
