#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wire/records/Bundle.h"
#include "wire/records/Pet.h"
#include "wire/records/WireTypes.h"

namespace Tanglow::Common {

// The pet list.
struct ResponePetsListBundle : Bundle {
    RecordArray<Common::Pet> List{};
};

}  // namespace Tanglow::Common
