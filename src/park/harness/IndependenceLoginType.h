#pragma once
#include <cstdint>

// What the log-in harness does once logged in.
enum class IndependenceLoginType : int32_t {
    GetRoleData = 0,  // fetch and log the role list
    SelectRole = 1,   // enter the configured role
};
