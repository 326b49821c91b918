#pragma once
#include <cstdint>

namespace Quorvale {

// A role's look.
enum class Ethnicity : int32_t { EB = 0, EG = 1, WB = 2, WG = 3, AB = 4, AG = 5 };

// Number of looks; values outside 0 .. kEthnicityCount - 1 name no look.
inline constexpr int32_t kEthnicityCount = 6;

}  // namespace Quorvale
