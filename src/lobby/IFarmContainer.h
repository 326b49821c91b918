#pragma once
#include "lobby/IinterActive.h"

namespace Quorvale {

class IFarmfield;
class MainLobbyManager;

// What the lobby asks of the farm: its plots in order and the reset of its tree effects. The
// farm lives above the lobby, so the lobby reaches it through this base.
class IFarmContainer : public IinterActive {
public:
    virtual int FarmfieldCount() const = 0;
    // Plot index, or nullptr outside 0 .. FarmfieldCount() - 1.
    virtual IFarmfield* GetFarmfield(int index) const = 0;
    virtual void ResetTreeParticleCount() = 0;

    MainLobbyManager* mainLobbyManager = nullptr;  // set up with the scene
};

}  // namespace Quorvale
