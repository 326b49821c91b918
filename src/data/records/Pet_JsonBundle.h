/*
 * Holds one owned pet with its current values, its upgrade costs and its Next values, all taken
 * from the reply and none computed here. PetBag_JsonBundle gathers the pets in its List.
 */
#pragma once
#include <cstdint>
#include <string>

#include "engine/json/JsonRecord.h"

// One owned pet of the pet reply.
struct Pet_JsonBundle {
    int32_t UUID = 0;
    int32_t PetID = 0;
    int32_t Level = 0;
    // A whole number while MaxHP is a float, so HP / MaxHP divides as floats: 50 of 200 gives
    // 0.25, not 0. A default MaxHP of 0 must be ruled out first.
    int32_t HP = 0;
    float MaxHP = 0;
    float Atk = 0;
    float Speed = 0;
    int32_t Fragment = 0;
    std::string GainTime;
    std::string EditTime;
    int32_t Rare = 0;
    int32_t FragmentCost = 0;
    int32_t UpgrateCost = 0;
    float NextHP = 0;
    float NextAtk = 0;
    float NextSpeed = 0;

    // Which fields the last read took no value for (not part of the reply).
    engine::JsonNotes jsonNotes;

    // jsonNotes has no entry because it describes the read itself.
    static constexpr auto JsonFields() {
        using R = Pet_JsonBundle;
        return engine::JsonFields(
            engine::Field("UUID", &R::UUID), engine::Field("PetID", &R::PetID),
            engine::Field("Level", &R::Level), engine::Field("HP", &R::HP), engine::Field("MaxHP", &R::MaxHP),
            engine::Field("Atk", &R::Atk), engine::Field("Speed", &R::Speed),
            engine::Field("Fragment", &R::Fragment), engine::Field("GainTime", &R::GainTime),
            engine::Field("EditTime", &R::EditTime), engine::Field("Rare", &R::Rare),
            engine::Field("FragmentCost", &R::FragmentCost), engine::Field("UpgrateCost", &R::UpgrateCost),
            engine::Field("NextHP", &R::NextHP), engine::Field("NextAtk", &R::NextAtk),
            engine::Field("NextSpeed", &R::NextSpeed));
    }
};
