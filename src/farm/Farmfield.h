#pragma once
#include <memory>
#include <string>

#include "lobby/IFarmfield.h"

// One farm plot of the lobby. For now what the lobby calls: its untilled look, and its layout
// from the store's record; sowing, watering and harvesting come with the farm's own work.
class Farmfield : public Quorvale::IFarmfield {
public:
    void Cultivated() override;
    void Setup(std::shared_ptr<FarmfieldInfo> remoteData) override;
    void Active() override;

    std::string soilLook;  // the soil's look, "normal" once cultivated
    FarmFiedState shownState = FarmFiedState::NoSeed;
    int activeCalls = 0;  // taps that reached the plot while it takes part
};
