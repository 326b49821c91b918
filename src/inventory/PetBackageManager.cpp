#include "inventory/PetBackageManager.h"

#include "data/store/Infoinspector.h"

void PetBackageManager::InitialPet() {
    RefreshPets();
    teams = Quorvale::Infoinspector::GetPetTeamInfo();
    initialized_ = true;
}

void PetBackageManager::RefreshPets() { pets = Quorvale::Infoinspector::GetNewPetBackPack(); }
