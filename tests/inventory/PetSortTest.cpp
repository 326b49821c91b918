// The pet list's sort on the store's own list: the key from high to low, then the level from high
// to low, then the species ID from low to high; an unknown key keeps the order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/store/Infoinspector.h"
#include "data/tables/DataBaseNewPets.h"
#include "data/tables/DataBasePlayer.h"
#include "inventory/PetBackageManager.h"

namespace {

using Quorvale::DataBaseNewPets;
using Quorvale::Infoinspector;
using Quorvale::RareType;

struct Spec {
    int uuid, id, level;
    RareType rare;
    float hp, atk, spd;
};

class PetSortTest : public ::testing::Test {
protected:
    void SetUp() override { Infoinspector::Reset(); }
    void TearDown() override { Infoinspector::Reset(); }

    std::shared_ptr<Quorvale::DataBasePlayer::PetList> Own(const std::vector<Spec>& specs) {
        auto player = std::make_shared<Quorvale::DataBasePlayer>();
        for (const Spec& s : specs) {
            auto pet = std::make_shared<DataBaseNewPets>();
            pet->UUID = s.uuid;
            pet->ID = s.id;
            pet->Level = s.level;
            pet->_rareType = s.rare;
            pet->Max_HP = s.hp;
            pet->ATK = s.atk;
            pet->SPD = s.spd;
            player->NewPetsBackPack->push_back(pet);
        }
        Infoinspector::SetCurrentPlayer(player);
        return Infoinspector::GetNewPetBackPack();
    }
    static std::vector<int> Order(const Quorvale::DataBasePlayer::PetList& list) {
        std::vector<int> uuids;
        for (const auto& pet : list) uuids.push_back(pet->UUID);
        return uuids;
    }
};

TEST_F(PetSortTest, EachKeyRunsHighToLowWithLevelThenSpeciesBreakingTies) {
    // uuid, species, level, rarity, HP, ATK, SPD
    const std::vector<Spec> pets = {
        {1, 30, 5, RareType::Rare_Silver, 100, 20, 7.5f},  {2, 10, 5, RareType::Rare_Silver, 120, 20, 7.5f},
        {3, 20, 9, RareType::Rare_White, 100, 20, 9},      {4, 40, 5, RareType::Rare_Gold, 80, 35, 7.5f},
        {5, 15, 9, RareType::Rare_Silver, 100, 12, 7.25f},
    };
    struct Case {
        int key;
        std::vector<int> expected;
    } cases[] = {
        {0, {4, 5, 2, 1, 3}},  // gold; silver at 9 before the silver pair at 5 (species 10 before 30); white
        {1, {2, 5, 3, 1, 4}},  // equal HP 100: level 9 (species 15, then 20), then level 5
        {2, {4, 3, 2, 1, 5}},  // equal ATK 20: level 9 first, then species 10 before 30
        {3, {3, 2, 1, 4, 5}},  // equal SPD 7.5 and level 5: species 10, 30, 40
        {7, {1, 2, 3, 4, 5}},  // an unknown key never swaps
    };
    for (const Case& c : cases) {
        auto list = Own(pets);
        PetBackageManager panel;
        panel.Category(c.key, false);
        EXPECT_EQ(Order(*list), c.expected) << "key " << c.key;
        EXPECT_EQ(Infoinspector::GetNewPetBackPack(), list) << "the store's own list is sorted";
        EXPECT_EQ(panel._SelectCategory, c.key);
    }
}

TEST_F(PetSortTest, RowsOfFourAndAnEmptyListSortsNothing) {
    auto list = Own({{1, 1, 1, RareType::Rare_White, 1, 1, 1},
                     {2, 2, 1, RareType::Rare_White, 1, 1, 1},
                     {3, 3, 1, RareType::Rare_White, 1, 1, 1},
                     {4, 4, 1, RareType::Rare_White, 1, 1, 1},
                     {5, 5, 1, RareType::Rare_White, 1, 1, 1}});
    PetBackageManager panel;
    panel.Category(0, false);
    EXPECT_EQ(panel.ScrollCount, 2) << "five pets, two rows";
    Own({});
    PetBackageManager empty;
    empty.Category(0, false);
    EXPECT_EQ(empty.ScrollCount, 100) << "nothing sorted or counted";
}

}  // namespace
