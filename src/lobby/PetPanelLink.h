#pragma once
#include <memory>

#include "story/ICombatPetPanel.h"

class PetBackageManager;

// The lobby's pet panel as the combat pages see it; the hub builds it with the panel.
class PetPanelLink : public ICombatPetPanel {
public:
    explicit PetPanelLink(PetBackageManager& panel) : panel_(panel) {}
    engine::Toggle* TeamToggle(int team) override;
    void SetTeamInfo(std::shared_ptr<Quorvale::DataBasePlayer::TeamList> teams) override;
    void UpgrateEvent(const std::shared_ptr<Quorvale::DataBaseNewPets>& pet) override;

private:
    PetBackageManager& panel_;
};
