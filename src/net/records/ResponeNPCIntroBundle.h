/*
 * Declares the reply record that adds an array of NPC entries to the fields inherited from Bundle.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "net/records/Bundle.h"
#include "net/records/NPC.h"
#include "net/WireTypes.h"

namespace Tanglow::Common {

// The character introductions.
struct ResponeNPCIntroBundle : Bundle {
    RecordArray<Common::NPC> List{};
};

}  // namespace Tanglow::Common
