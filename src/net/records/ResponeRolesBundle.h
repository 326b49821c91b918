#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "net/records/Bundle.h"
#include "net/records/Role.h"
#include "net/WireTypes.h"

namespace Tanglow::Common {

// The roles of the account.
struct ResponeRolesBundle : Bundle {
    RecordArray<Common::Role> Table{};
};

}  // namespace Tanglow::Common
