/*
 * Passes each call on to the held panel, which must outlive the link because only a reference to
 * it is kept.
 */
#include "lobby/PetPanelLink.h"

#include "inventory/PetBackageManager.h"

engine::Toggle* PetPanelLink::TeamToggle(int team) { return panel_.TeamToggle(team); }

void PetPanelLink::SetTeamInfo(std::shared_ptr<Quorvale::DataBasePlayer::TeamList> teams) {
    panel_.TeamInfo = std::move(teams);
}

void PetPanelLink::UpgrateEvent(const std::shared_ptr<Quorvale::DataBaseNewPets>& pet) {
    panel_.UpgrateEvent(pet);
}
