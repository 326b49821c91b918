#pragma once
#include <cstdint>

namespace Quorvale {

// NeedSpawn: the skill launches a projectile.
enum class SpawnState : int32_t { NoSpawn = 0, NeedSpawn = 1 };

}  // namespace Quorvale
