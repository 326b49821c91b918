#pragma once
#include <memory>

#include "data/tables/DataBasePlayer.h"

namespace engine {
class Toggle;
}
namespace Quorvale {
class DataBaseNewPets;
}

// What the combat pages ask of the lobby's pet panel: its team toggles, kept in step with theirs,
// its view of the teams, and its level-up page for a team member.
class ICombatPetPanel {
public:
    virtual ~ICombatPetPanel() = default;
    virtual engine::Toggle* TeamToggle(int team) = 0;
    virtual void SetTeamInfo(std::shared_ptr<Quorvale::DataBasePlayer::TeamList> teams) = 0;
    virtual void UpgrateEvent(const std::shared_ptr<Quorvale::DataBaseNewPets>& pet) = 0;
};
