#pragma once
#include <cstdint>

namespace Quorvale {

// What a rolled turn-battle action does.
enum class Command : int32_t { Null = 0, Attack = 1, Pass = 2, Use = 3 };

}  // namespace Quorvale
