#include "farm/Farmfield.h"

#include <utility>

void Farmfield::Cultivated() { soilLook = "normal"; }

void Farmfield::Setup(std::shared_ptr<FarmfieldInfo> remoteData) {
    if (!remoteData) return;
    tCurrentStatus = std::move(remoteData);
    shownState = tCurrentStatus->farmfiedState;
    // A grown plot without time left is ready to harvest.
    if (shownState == FarmFiedState::Satisfy && tCurrentStatus->ActivitySec <= 0)
        shownState = FarmFiedState::HasPlant;
    SetState(Quorvale::InterActiceState::Available);
}

void Farmfield::Active() {
    if (GetState() == Quorvale::InterActiceState::NotAvailable) return;
    ++activeCalls;
}
