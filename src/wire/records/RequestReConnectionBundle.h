#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wire/records/Bundle.h"
#include "wire/records/WireTypes.h"

// Resumes a session after a lost connection; carries only the token.
struct RequestReConnectionBundle : Tanglow::Common::Bundle {};
