#pragma once
#include <cstdint>

// State of one farm plot.
enum class FarmFiedState : int32_t {
    Uncultivated = 0,
    NoSeed = 1,
    NoWater = 2,
    NoFet = 3,
    Satisfy = 4,
    NoSun = 5,
    FinalState = 6,
    HasPlant = 7,
    Idle = 8,
};
