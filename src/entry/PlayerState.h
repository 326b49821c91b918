#pragma once
#include <cstdint>

// Which page of role selection is open.
enum class PlayerState : int32_t { Select = 0, Create = 1 };
