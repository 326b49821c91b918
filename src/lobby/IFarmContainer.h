#pragma once
#include "lobby/IinterActive.h"

namespace Quorvale {

class IFarmfield;
class MainLobbyManager;

// What the lobby asks of the farm: its plots in order, the reset of its tree effects and the
// seed-empty check. The farm lives above the lobby, so the lobby reaches it through this base.
class IFarmContainer : public IinterActive {
public:
    virtual int FarmfieldCount() const = 0;
    // Plot index, or nullptr outside 0 .. FarmfieldCount() - 1.
    virtual IFarmfield* GetFarmfield(int index) const = 0;
    virtual void ResetTreeParticleCount() = 0;
    // Hides the seed rows whose count is 0 and shows the no-seed text when none is left; true then.
    virtual bool CheckSeedIsEmpty() = 0;

    MainLobbyManager* mainLobbyManager = nullptr;  // set up with the scene
};

}  // namespace Quorvale
