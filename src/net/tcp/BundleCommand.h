#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "wire/records/Code.h"

// One reply as the listener queued it: its code and its deciphered body, none when the body did
// not decipher (code 1000 arrives plain).
struct BundleCommand {
    Tanglow::Common::Code code = Tanglow::Common::Code::None;
    std::optional<std::vector<uint8_t>> data;
};
