#pragma once
#include <cstdint>

// The log-in harness's login server: its position in the login-server list.
enum class ServerLink : int32_t {
    Asia = 0,
    CN = 1,
};
