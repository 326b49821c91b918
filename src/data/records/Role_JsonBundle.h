/*
 * Holds one role of the account's list, mapped to its keys by JsonFields. Roles_JsonBundle keeps
 * these in an optional list, so an absent list differs from an empty one.
 */
#pragma once
#include <cstdint>
#include <string>

#include "engine/json/JsonRecord.h"

// One role of the role-list reply; RID is the look.
struct Role_JsonBundle {
    int32_t RoleID = 0;
    // A plain number that can fall outside Ethnicity: 2 is WB, but 6 names no look, so compare it
    // with kEthnicityCount before casting.
    int32_t RID = 0;
    std::string Name;
    int16_t Level = 0;
    int16_t Fatigue = 0;
    // A float, as in Player_JsonBundle, while Coin and GCoin are whole numbers.
    float Wallet = 0;
    int32_t Coin = 0;
    int32_t GCoin = 0;
    // Kept as text; nothing here parses it or checks its format.
    std::string LastLoginTime;
    int32_t Exp = 0;
    int32_t TotalExp = 0;
    int16_t TotalFatigue = 0;
    int32_t NextSec = 0;

    // Which fields the last read took no value for (not part of the reply).
    engine::JsonNotes jsonNotes;

    static constexpr auto JsonFields() {
        using R = Role_JsonBundle;
        return engine::JsonFields(engine::Field("RoleID", &R::RoleID), engine::Field("RID", &R::RID),
                                  engine::Field("Name", &R::Name), engine::Field("Level", &R::Level),
                                  engine::Field("Fatigue", &R::Fatigue), engine::Field("Wallet", &R::Wallet),
                                  engine::Field("Coin", &R::Coin), engine::Field("GCoin", &R::GCoin),
                                  engine::Field("LastLoginTime", &R::LastLoginTime),
                                  engine::Field("Exp", &R::Exp), engine::Field("TotalExp", &R::TotalExp),
                                  engine::Field("TotalFatigue", &R::TotalFatigue),
                                  engine::Field("NextSec", &R::NextSec));
    }
};
