#pragma once

// What the pet bag asks of the lobby hub that built it: the player bar redrawn after a level-up,
// and the combat pages' ready page shown with a team when the panel closes.
class IPetBagHub {
public:
    virtual ~IPetBagHub() = default;
    virtual void PlayerInfoUpdate() = 0;
    virtual void SetTeam_Ready(int teamSort) = 0;
};
