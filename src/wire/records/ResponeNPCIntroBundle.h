#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wire/records/Bundle.h"
#include "wire/records/NPC.h"
#include "wire/records/WireTypes.h"

namespace Tanglow::Common {

// The character introductions.
struct ResponeNPCIntroBundle : Bundle {
    RecordArray<Common::NPC> List{};
};

}  // namespace Tanglow::Common
