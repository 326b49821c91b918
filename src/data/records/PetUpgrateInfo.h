/*
 * Forms the innermost row of the cost table that PetLevelUpInfo and PetRareInfo nest around it.
 */
#pragma once
#include <cstdint>
#include <string>

#include "engine/json/JsonRecord.h"

namespace Quorvale {

// Cost of one pet level.
struct PetUpgrateInfo {
    std::string LevelTag;
    // The row states its own level; nothing here ties it to the row's position in the list.
    int32_t Level = 0;
    int32_t FragRQ = 0;
    int32_t SiCoinRQ = 0;

    static constexpr auto JsonFields() {
        using R = PetUpgrateInfo;
        return engine::JsonFields(engine::Field("LevelTag", &R::LevelTag), engine::Field("Level", &R::Level),
                                  engine::Field("FragRQ", &R::FragRQ),
                                  engine::Field("SiCoinRQ", &R::SiCoinRQ));
    }
};

}  // namespace Quorvale
