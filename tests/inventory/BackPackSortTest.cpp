// The backpack's sort: stroke counts of a name's first character, parsed gain times, and the order
// of both tabs by key and direction with ties by ascending ID.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "inventory/BackPackManager.h"

namespace {

using Quorvale::DataBaseNewPets;
using Quorvale::IDataBaseInventoryItem;
using Type = BackPackManager::BackPackType;

TEST(BackPackStrokes, FirstCharacterOfANameGivesItsStrokeCount) {
    struct Case {
        const char* name;
        int strokes;
    };
    const Case cases[] = {
        {"一號", 1},              // A440
        {"人", 2},                // A448
        {"abc", 0},               // a Latin letter stays one byte
        {"7", 0},                 // so does a digit
        {"é", 0},                 // outside the code page
        {"\xF0\x9F\x98\x80", 0},  // outside the code page, four bytes
        {"囌", 23},               // C5C8, first level
        {"儽", 23},               // F7D0, second level: the code after F7CF
        {"伎", 6},                // C9AB, second level
        {"恒", 9},                // F9DA, a single code inside row 29's range
        {"碁", 13},               // F9D6
        {"譙", 19},               // C3D7: row 21's range, held by row 19
        {"鼞", 24},               // F8E9: row 25's range, held by row 24
        {"", 0},
        {"\xE4\xB8", 0},  // a sequence cut short
        {"\xFF", 0},      // a byte no sequence starts with
    };
    for (const Case& c : cases) EXPECT_EQ(BackPackManager::GetWordCnt(c.name), c.strokes) << c.name;
}

TEST(BackPackStrokes, CodesAndTheirTable) {
    EXPECT_EQ(BackPackManager::GetCode("A440"), 0xA440);
    EXPECT_EQ(BackPackManager::GetCode("f9dc"), 0xF9DC);
    for (const char* bad : {"", "zz", "A4 40", "-1"}) EXPECT_EQ(BackPackManager::GetCode(bad), 0) << bad;
    // Row boundaries and the gaps between the levels.
    const std::pair<int, int> codes[] = {{0xA441, 1}, {0xA442, 2}, {0xC67E, 29}, {0xC67F, 0}, {0xC940, 2},
                                         {0xCA59, 6}, {0xCA5A, 7}, {0xF9DC, 15}, {0xF9DD, 0}, {0x41, 0}};
    for (auto [code, strokes] : codes)
        EXPECT_EQ(BackPackManager::WordDict(code), strokes) << std::hex << code;
}

TEST(BackPackGainTime, TheServersFormParsesAndAnythingElseIsZero) {
    struct Case {
        const char* text;
        int64_t seconds;
    };
    const Case cases[] = {
        {"1970-01-01T00:00:00", 0},
        {"1970-01-02T00:00:01", 86401},
        {"2026-12-29T22:17:12", 1798582632},
        {"2026-12-29 22:17:12", 1798582632},
        {"2026-12-29T22:17:12.750Z", 1798582632},
        {"2026-12-29T22:17:12+08:00", 1798582632},
        {"2024-02-29", 1709164800},
        {"2025-02-29T00:00:00", 0},
        {"2026-13-01T00:00:00", 0},
        {"2026-12-29T22:17", 0},
        {"2026-12-29T22:17:12junk", 0},
        {"12/29/2026", 0},
        {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(BackPackManager::GetTimeStpLocal(c.text), c.seconds) << c.text;
}

std::shared_ptr<DataBaseNewPets> Pet(int id, int level, const std::string& name = "",
                                     const std::string& gained = "") {
    auto pet = std::make_shared<DataBaseNewPets>();
    pet->ID = id;
    pet->Level = level;
    pet->Name = name;
    pet->GainTime = gained;
    return pet;
}

std::shared_ptr<IDataBaseInventoryItem> Item(int id, int count, int level = 1) {
    auto item = std::make_shared<IDataBaseInventoryItem>();
    item->ItemID = id;
    item->count = count;
    item->Level = level;
    return item;
}

class BackPackSortTest : public ::testing::Test {
protected:
    std::vector<int> SortedPets(int key, bool descending) {
        bp._currentBPType = Type::PET;
        bp._newPetsBackPack = pets;
        bp.CategoryKinds = key;
        bp.CategoryWays = descending;
        bp.DoCategory(true);
        std::vector<int> ids;
        for (const auto& p : *pets) ids.push_back(p->ID);
        return ids;
    }
    std::vector<int> SortedItems(int key, bool descending) {
        bp._currentBPType = Type::ITEM;
        bp._itemBackPack = &items;
        bp.CategoryKinds = key;
        bp.CategoryWays = descending;
        bp.DoCategory(true);
        std::vector<int> ids;
        for (const auto& i : items) ids.push_back(i->ItemID);
        return ids;
    }

    BackPackManager bp;
    std::shared_ptr<Quorvale::DataBasePlayer::PetList> pets =
        std::make_shared<Quorvale::DataBasePlayer::PetList>();
    std::vector<Quorvale::IDataBaseInventoryItemPtr> items;
};

TEST_F(BackPackSortTest, EqualKeysStandInAscendingIdOrderInBothDirections) {
    *pets = {Pet(305, 2), Pet(101, 5), Pet(204, 2), Pet(102, 5), Pet(150, 1)};
    EXPECT_EQ(SortedPets(4, false), (std::vector<int>{150, 204, 305, 101, 102}));
    EXPECT_EQ(SortedPets(4, true), (std::vector<int>{101, 102, 204, 305, 150}));
    // The list sorted is the store's own list object.
    EXPECT_EQ(bp._newPetsBackPack.get(), pets.get());
}

TEST_F(BackPackSortTest, NamesSortByTheStrokesOfTheirFirstCharacter) {
    *pets = {Pet(1, 1, "人魚"), Pet(2, 1, "一角"), Pet(3, 1, "Bob"), Pet(4, 1, "囌")};
    EXPECT_EQ(SortedPets(2, false), (std::vector<int>{3, 2, 1, 4}));
    EXPECT_EQ(SortedPets(2, true), (std::vector<int>{4, 1, 2, 3}));
}

TEST_F(BackPackSortTest, GainTimeSortsAsSecondsAndAnUnreadableTimeAsZero) {
    *pets = {Pet(1, 1, "", "2026-03-01T10:00:00"), Pet(2, 1, "", "yesterday"),
             Pet(3, 1, "", "2025-12-31T23:59:59"), Pet(4, 1, "", "2026-03-01T09:59:59")};
    EXPECT_EQ(SortedPets(8, false), (std::vector<int>{2, 3, 4, 1}));
}

TEST_F(BackPackSortTest, ItemKeysWithoutAValueLeaveTheOrderAsItIs) {
    items = {Item(30, 1), Item(10, 7), Item(20, 3)};
    for (int key : {5, 6, 7, 9, -1}) {
        EXPECT_EQ(SortedItems(key, false), (std::vector<int>{30, 10, 20})) << key;
        EXPECT_EQ(SortedItems(key, true), (std::vector<int>{30, 10, 20})) << key;
    }
    EXPECT_EQ(SortedItems(1, true), (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(SortedItems(0, false), (std::vector<int>{10, 20, 30}));
}

TEST_F(BackPackSortTest, ListsOfNoneAndOneEntryStayAsTheyAre) {
    EXPECT_TRUE(SortedItems(1, false).empty());
    EXPECT_TRUE(SortedPets(4, true).empty());
    items = {Item(5, 1)};
    *pets = {Pet(9, 3)};
    EXPECT_EQ(SortedItems(1, true), (std::vector<int>{5}));
    EXPECT_EQ(SortedPets(4, false), (std::vector<int>{9}));
}

}  // namespace
