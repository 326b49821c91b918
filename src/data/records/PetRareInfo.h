/*
 * Forms the middle layer of a nested cost table: PetLevelUpInfo lists these, and each one lists
 * the PetUpgrateInfo rows of its rarity.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "data/records/PetUpgrateInfo.h"

namespace Quorvale {

// Level costs of one rarity.
struct PetRareInfo {
    std::string RareTag;
    int32_t Rare = 0;
    // Starts empty, so a rarity can have no rows.
    std::vector<PetUpgrateInfo> _petUpgrateInfo;

    static constexpr auto JsonFields() {
        using R = PetRareInfo;
        return engine::JsonFields(engine::Field("RareTag", &R::RareTag), engine::Field("Rare", &R::Rare),
                                  engine::Field("_petUpgrateInfo", &R::_petUpgrateInfo));
    }
};

}  // namespace Quorvale
