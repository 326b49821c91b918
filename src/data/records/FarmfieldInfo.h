#pragma once
#include <cstdint>
#include <memory>

#include "data/records/FarmFiedState.h"
#include "data/tables/DataBaseSeed.h"

// One farm plot as the server last described it.
class FarmfieldInfo {
public:
    FarmFiedState farmfiedState = FarmFiedState::NoSeed;
    std::shared_ptr<Quorvale::common::DataBaseSeed> seedInfo;
    int32_t seedItemID = -1;
    float ActivitySec = 0;  // seconds of growing left
};
