/*
 * Declares the reply record that adds an array of days and one flag, initially false, to Bundle.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "net/records/Bundle.h"
#include "net/records/Day.h"
#include "net/WireTypes.h"

namespace Tanglow::Common {

// The sign-in form.
struct ResponeSignInFormBundle : Bundle {
    RecordArray<Common::Day> arrayDay{};
    bool Today{};
};

}  // namespace Tanglow::Common
