#include "lobby/WanderingSystem.h"

void WanderingSystem::SetPetModelLocation() { ++placedPets; }
