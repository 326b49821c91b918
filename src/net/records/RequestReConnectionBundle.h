#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "net/records/Bundle.h"
#include "net/WireTypes.h"

// Resumes a session after a lost connection; carries only the token.
struct RequestReConnectionBundle : Tanglow::Common::Bundle {
};
