#pragma once
#include <memory>

#include "data/records/FarmfieldInfo.h"
#include "lobby/IinterActive.h"

namespace Quorvale {

// What the lobby asks of one farm plot. The plots themselves live with the farm, above the
// lobby, so the lobby reaches them through this base.
class IFarmfield : public IinterActive {
public:
    // Gives the plot its untilled soil look.
    virtual void Cultivated() = 0;
    // Makes remoteData the plot's record (shared with the store) and lays the plot out by it.
    virtual void Setup(std::shared_ptr<FarmfieldInfo> remoteData) = 0;

    bool _isAction = false;  // a request of this plot is in flight
    std::shared_ptr<FarmfieldInfo> tCurrentStatus = std::make_shared<FarmfieldInfo>();
};

}  // namespace Quorvale
