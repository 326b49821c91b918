/*
 * Names four pet types with the int32_t values 0 to 3.
 */
#pragma once
#include <cstdint>

namespace Quorvale {

enum class PetsType : int32_t { AverageType = 0, AttackType = 1, DefenceType = 2, SpeedType = 3 };

}  // namespace Quorvale
