/*
 * Declares the reply record that adds an array of pets to what Bundle already carries.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "net/records/Bundle.h"
#include "net/records/Pet.h"
#include "net/WireTypes.h"

namespace Tanglow::Common {

// The pet list.
struct ResponePetsListBundle : Bundle {
    RecordArray<Common::Pet> List{};
};

}  // namespace Tanglow::Common
