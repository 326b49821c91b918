#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wire/records/Bundle.h"
#include "wire/records/Equip.h"
#include "wire/records/Prop.h"
#include "wire/records/WireTypes.h"

namespace Tanglow::Common {

// The bag after a change, with the coins.
struct ResponeBagEditBundle : Bundle {
    int32_t Coin{};
    RecordArray<Common::Prop> Props{};
    RecordArray<Common::Equip> Equip{};
};

}  // namespace Tanglow::Common
