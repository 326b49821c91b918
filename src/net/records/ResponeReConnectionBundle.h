#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "net/records/Bundle.h"
#include "net/WireTypes.h"

// The outcome of a reconnection.
struct ResponeReConnectionBundle : Tanglow::Common::Bundle {
    bool Result{};
};
