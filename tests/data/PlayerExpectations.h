/*
 * Compares a player record field by field with the values a test names in designated initializers,
 * which must follow the declaration order here.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "data/tables/DataBasePlayer.h"

// The role fields that both player replies (HTTP and TCP) fill, as a test expects to find them.
struct PlayerExpectations {
    int32_t UserID = 0;
    int32_t RoleID = 0;
    Quorvale::Ethnicity ethnicity{};
    int16_t Level = 0;
    std::string Name;
    int32_t Coin = 0;
    int32_t GoldCoin = 0;
    int32_t Exp = 0;
    int32_t backPackLimit = 0;
    int32_t petsPackLimit = 0;
    int32_t FarmLimit = 0;
    int16_t Fatigue = 0;
    float Wallet = 0;

    // Members a test leaves out are compared too, against their zero or empty defaults. EXPECT
    // lets one run report all differing fields.
    void Check(const Quorvale::DataBasePlayer& p) const {
        EXPECT_EQ(p.UserID, UserID);
        EXPECT_EQ(p.RoleID, RoleID);
        EXPECT_EQ(p.ethnicity, ethnicity);
        EXPECT_EQ(p.Level, Level);
        EXPECT_EQ(p.Name, Name);
        EXPECT_EQ(p.Coin, Coin);
        EXPECT_EQ(p.GoldCoin, GoldCoin);
        EXPECT_EQ(p.Exp, Exp);
        EXPECT_EQ(p.backPackLimit, backPackLimit);
        EXPECT_EQ(p.petsPackLimit, petsPackLimit);
        EXPECT_EQ(p.FarmLimit, FarmLimit);
        EXPECT_EQ(p.Fatigue, Fatigue);
        EXPECT_FLOAT_EQ(p.Wallet, Wallet);
    }
};
