/*
 * Holds the player's numbers and name as typed members, mapped to the reply's keys by JsonFields.
 * The jsonNotes member travels with them and records how the last read went.
 */
#pragma once
#include <cstdint>
#include <string>

#include "engine/json/JsonRecord.h"

// Reply of "home/player".
struct Player_JsonBundle {
    int32_t UserID = 0;
    int32_t RoleID = 0;
    int32_t RID = 0;
    // An int16_t ends at 32767, as do Fatigue and TotalFatigue; the other whole numbers here are
    // int32_t.
    int16_t Level = 0;
    std::string Name;
    // A 0 can be the default or a value that was sent; jsonNotes tells the two apart.
    int32_t Coin = 0;
    int32_t GCoin = 0;
    int32_t Exp = 0;
    int32_t BagSize = 0;
    int32_t PetSize = 0;
    int32_t FarmSize = 0;
    int16_t Fatigue = 0;
    // A float keeps every whole number exactly only up to 16777216; 16777217 is stored as
    // 16777216.
    float Wallet = 0;
    int32_t TotalExp = 0;
    int16_t TotalFatigue = 0;
    int32_t NextSec = 0;
    int32_t FatigueSec = 0;

    // Which fields the last read took no value for (not part of the reply).
    engine::JsonNotes jsonNotes;

    static constexpr auto JsonFields() {
        using R = Player_JsonBundle;
        return engine::JsonFields(
            engine::Field("UserID", &R::UserID), engine::Field("RoleID", &R::RoleID),
            engine::Field("RID", &R::RID), engine::Field("Level", &R::Level), engine::Field("Name", &R::Name),
            engine::Field("Coin", &R::Coin), engine::Field("GCoin", &R::GCoin), engine::Field("Exp", &R::Exp),
            engine::Field("BagSize", &R::BagSize), engine::Field("PetSize", &R::PetSize),
            engine::Field("FarmSize", &R::FarmSize), engine::Field("Fatigue", &R::Fatigue),
            engine::Field("Wallet", &R::Wallet), engine::Field("TotalExp", &R::TotalExp),
            engine::Field("TotalFatigue", &R::TotalFatigue), engine::Field("NextSec", &R::NextSec),
            engine::Field("FatigueSec", &R::FatigueSec));
    }
};
