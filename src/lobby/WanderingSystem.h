#pragma once
#include "engine/core/Component.h"

// The role's figure wandering the lobby and the pets at the lobby's pet points. For now only what
// the lobby calls: it is told when the pets have arrived; the figures come with its own work.
class WanderingSystem : public engine::Component {
public:
    void SetPetModelLocation();

    int placedPets = 0;  // how many pet replies it has been told of
};
