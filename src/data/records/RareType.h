/*
 * Names five rarities with int32_t values from 0 to 4.
 */
#pragma once
#include <cstdint>

namespace Quorvale {

enum class RareType : int32_t {
    Rare_White = 0,
    Rare_Copper = 1,
    Rare_Silver = 2,
    Rare_Gold = 3,
    Rare_Rainbow = 4
};

}  // namespace Quorvale
