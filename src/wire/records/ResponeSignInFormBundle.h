#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wire/records/Bundle.h"
#include "wire/records/Day.h"
#include "wire/records/WireTypes.h"

namespace Tanglow::Common {

// The sign-in form.
struct ResponeSignInFormBundle : Bundle {
    RecordArray<Common::Day> arrayDay{};
    bool Today{};
};

}  // namespace Tanglow::Common
