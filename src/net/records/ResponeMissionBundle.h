/*
 * Declares the reply record that adds an array of missions to the fields inherited from Bundle.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "net/records/Bundle.h"
#include "net/records/Mission.h"
#include "net/WireTypes.h"

namespace Tanglow::Common {

// The stage table.
struct ResponeMissionBundle : Bundle {
    RecordArray<Common::Mission> List{};
};

}  // namespace Tanglow::Common
