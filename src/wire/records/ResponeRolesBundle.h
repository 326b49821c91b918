#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wire/records/Bundle.h"
#include "wire/records/Role.h"
#include "wire/records/WireTypes.h"

namespace Tanglow::Common {

// The roles of the account.
struct ResponeRolesBundle : Bundle {
    RecordArray<Common::Role> Table{};
};

}  // namespace Tanglow::Common
