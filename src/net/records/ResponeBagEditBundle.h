#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "net/records/Bundle.h"
#include "net/records/Equip.h"
#include "net/records/Prop.h"
#include "net/WireTypes.h"

namespace Tanglow::Common {

// The bag after a change, with the coins.
struct ResponeBagEditBundle : Bundle {
    int32_t Coin{};
    RecordArray<Common::Prop> Props{};
    RecordArray<Common::Equip> Equip{};
};

}  // namespace Tanglow::Common
