#pragma once
#include "data/tables/DataBasePets.h"

namespace Quorvale {

// The pet record of a turn-battle fighter that came without one: a plain DataBasePets with its
// defaults.
class PetsInfo : public DataBasePets {};

}  // namespace Quorvale
