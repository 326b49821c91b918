#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wire/records/Bundle.h"
#include "wire/records/WireTypes.h"

namespace Tanglow::Common {

// The pet teams.
struct ResponeEditTeamBundle : Bundle {
    Array<Array<int32_t>> Team{};
};

}  // namespace Tanglow::Common
