#pragma once
#include <cstdint>

namespace Quorvale {

// Kind of an item; the server sends it as the decimal text of the value. 21 to 25 are unused.
enum class ItemType : int32_t {
    None = 0,
    Items = 1,
    UpgradeItem = 2,
    MallItem = 3,
    Currency = 4,
    Equip_Head = 5,
    Equip_Hand = 6,
    Equip_Upp = 7,
    Equip_Low = 8,
    Equip_Weapon = 9,
    Chip_Core = 10,
    Chip_Body = 11,
    Chip_Move = 12,
    Chip_Reflect = 13,
    Chip_Atk = 14,
    Seed = 15,
    Crop = 16,
    Mineral = 17,
    PetsFeed = 18,
    Pets = 19,
    Potion = 20,
    Tree = 26,
    EnergyTank = 27,
    ItemRename = 28,
    ItemRace = 29,
    ItemPackage = 30,
};

}  // namespace Quorvale
