#pragma once
#include <cstdint>

namespace Quorvale::HttpConnection {

// The game server's API entries. HttpConnection maps each to its path; None, ItemRename and
// ItemRace have none.
enum class APICode : int32_t {
    None = 0,
    AppVer = 1,
    Login = 2,
    GuestLogin = 3,
    Logout = 4,
    Role = 5,
    CreateRole = 6,
    DeleteRole = 7,
    Chosen = 8,
    Message = 9,
    Ping = 10,
    Change = 11,
    Calendar = 12,
    Today = 13,
    Player = 14,
    Bag = 15,
    Farm = 16,
    Pet = 17,
    Team = 18,
    Level = 19,
    Grow = 20,
    Water = 21,
    Harvest = 22,
    Manure = 23,
    NewsPage = 24,
    EventMainPage = 25,
    MallMainPage = 26,
    CombatChapter = 27,
    CombatData = 28,
    GameLuckySpin = 29,
    GameBullsAndCows = 30,
    GameSlot = 31,
    StoreShop = 32,
    StoreSell = 33,
    UsePowerItem = 34,
    ItemRename = 35,
    ItemRace = 36,
    ItemPackage = 37,
};

}  // namespace Quorvale::HttpConnection
