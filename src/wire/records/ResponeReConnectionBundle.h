#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wire/records/Bundle.h"
#include "wire/records/WireTypes.h"

// The outcome of a reconnection.
struct ResponeReConnectionBundle : Tanglow::Common::Bundle {
    bool Result{};
};
