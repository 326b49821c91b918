/*
 * Checks the game's tables as DataBaseManager serves them: look-ups by ID, chapter or index, the
 * statics that one kept manager shares with Infoinspector, the sample content files, and the
 * defaults and stored forms of single records. Most look-up tests run Awake first, because it
 * makes the tables and statics ready, and Start follows where the current user is needed. Tests on
 * TablesFixture use the manager it supplies; the Content tests that build their own manager reset
 * Infoinspector and the DataBaseManager statics around it, since those outlive any one manager.
 * Log lines are part of the tested behaviour: a LogCapture opened in a test shows which misses are
 * reported and at what level.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "TablesFixture.h"
#include "data/content/DataBaseContentLoader.h"
#include "data/tables/DataBaseEquipped.h"
#include "data/tables/DataBaseMainMenu.h"
#include "data/tables/DataBasePackage.h"
#include "data/tables/DataBasePower.h"
#include "data/tables/DataBaseSkill.h"
#include "engine/core/World.h"
#include "engine/json/JsonWriter.h"
#include "engine/platform/Application.h"
#include "engine/platform/DateTime.h"
#include "support/EngineTest.h"

using namespace Quorvale;
using engine::LogLevel;

namespace {
size_t CountLevel(const qvtest::LogCapture& log, LogLevel level) {
    size_t n = 0;
    // The comparison yields a bool, which adds 1 for a line of exactly this level and 0 otherwise;
    // a Warning is not counted as an Error or the reverse.
    for (const auto& line : log.lines()) n += line.level == level;
    return n;
}
}  // namespace

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class TablesTest : public TablesFixture {};

TEST_F(TablesTest, ItemAndPetLookUps) {
    ASSERT_TRUE(manager->Awake());
    // Opened after Awake, so that lines logged while the tables were being set up do not mix with
    // those of the look-ups.
    qvtest::LogCapture log;
    EXPECT_EQ(manager->GetItemsDataBaseByID(2001)->ID, 2001);
    EXPECT_EQ(manager->GetItemsDataBaseByID(4242), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "未種植或沒有美術資源的道具索引: 4242"));
    // Cleared so that the check for an empty log below covers the pet look-ups alone: a missing
    // item leaves an Info line, a missing pet leaves nothing.
    log.Clear();
    EXPECT_EQ(manager->GetPetsDataBaseByID(201)->ID, 201);
    EXPECT_EQ(manager->GetPetsDataBaseByID(4242), nullptr);
    EXPECT_TRUE(log.lines().empty());

    // The type text chooses the table: "coin" and "item" both lead to the item table and "pet" to
    // the pet table. Case matters, so "Pet" matches no kind, gives null and logs an error,
    // although a pet 101 exists.
    EXPECT_EQ(manager->GetIDataBaseByIdAndType(1048, "coin"), manager->GetItemsDataBaseByID(1048));
    EXPECT_EQ(manager->GetIDataBaseByIdAndType(1101, "item")->ID, 1101);
    EXPECT_EQ(manager->GetIDataBaseByIdAndType(101, "pet"), manager->NewPetInfoList[0]);
    EXPECT_EQ(manager->GetIDataBaseByIdAndType(101, "Pet"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "物件分類異常 Type = Pet"));
}

namespace {
// Makes a new record on every call, so two items with the same ID are still different objects and
// can be told apart by pointer or by name.
IDataBasePtr Item(int32_t id, const char* name) {
    auto item = std::make_shared<IDataBase>();
    item->ID = id;
    item->Name = name;
    return item;
}

std::shared_ptr<DataBaseNewPets> Pet(int32_t id, const char* name) {
    auto pet = std::make_shared<DataBaseNewPets>();
    pet->ID = id;
    pet->Name = name;
    return pet;
}

// Turns a miss into the text "none", which lets the tests state a found record and an absent one
// in the same kind of expectation.
std::string NameOf(const IDataBasePtr& record) { return record ? record->Name : "none"; }
}  // namespace

TEST_F(TablesTest, FirstEntryOfARepeatedIdWins) {
    ASSERT_TRUE(manager->Awake());
    // The empty slot in front makes the search step over a null before it meets any record. ID 7
    // then sits at positions 1 and 3, and position 1 has to win.
    manager->ItemInfoList = {nullptr, Item(7, "first"), Item(8, "other"), Item(7, "second")};
    manager->NewPetInfoList = {Pet(5, "first"), nullptr, Pet(5, "second")};
    EXPECT_EQ(NameOf(manager->GetItemsDataBaseByID(7)), "first");
    EXPECT_EQ(NameOf(manager->GetIDataBaseByIdAndType(7, "item")), "first");
    EXPECT_EQ(NameOf(manager->GetPetsDataBaseByID(5)), "first");
    EXPECT_EQ(NameOf(manager->GetIDataBaseByIdAndType(5, "pet")), "first");
    // An absent entry is never found, not even under the default ID.
    EXPECT_EQ(manager->GetItemsDataBaseByID(0), nullptr);
}

// Every case looks up once (so the table is indexed), changes the item table, then looks again.
TEST_F(TablesTest, ItemLookUpsFollowEveryChangeOfTheTable) {
    ASSERT_TRUE(manager->Awake());
    // The change runs against a table that has already been searched, so an index built from the
    // old contents would show up as a wrong name or a wrong "none".
    struct Case {
        const char* what;
        std::function<void(DataBaseManager&)> change;
        std::vector<std::pair<int32_t, std::string>> expected;  // ID and the name found
    };
    // Each change starts from one, two, three under IDs 1, 2, 3. The expectations also ask for
    // entries the change did not touch, because a removal or replacement may shift or hide them.
    const Case cases[] = {
        {"refilled",
         [](DataBaseManager& m) {
             m.ItemInfoList = {Item(2, "new two"), Item(4, "four")};
         },
         {{1, "none"}, {2, "new two"}, {4, "four"}}},
        {"appended",
         [](DataBaseManager& m) { m.ItemInfoList.push_back(Item(4, "four")); },
         {{4, "four"}, {2, "two"}}},
        {"appended a repeat",
         [](DataBaseManager& m) { m.ItemInfoList.push_back(Item(2, "late two")); },
         {{2, "two"}}},
        {"entry replaced",
         [](DataBaseManager& m) { m.ItemInfoList[1] = Item(5, "five"); },
         {{2, "none"}, {5, "five"}, {1, "one"}}},
        {"earlier repeat put in",
         [](DataBaseManager& m) { m.ItemInfoList[0] = Item(3, "early three"); },
         {{3, "early three"}, {1, "none"}}},
        {"first of a repeat removed",
         [](DataBaseManager& m) {
             // The table becomes one, two, three, late two; erasing position 1 leaves one, three,
             // late two. ID 2 must now lead to the later record, and ID 3 must be found although
             // it moved from position 2 to 1.
             m.ItemInfoList.push_back(Item(2, "late two"));
             m.ItemInfoList.erase(m.ItemInfoList.begin() + 1);
         },
         {{2, "late two"}, {3, "three"}, {1, "one"}}},
        {"ID edited through the table",
         [](DataBaseManager& m) { m.ItemInfoList[2]->ID = 9; },
         {{3, "none"}, {9, "three"}}},
        {"emptied", [](DataBaseManager& m) { m.ItemInfoList.clear(); }, {{1, "none"}, {2, "none"}}},
        {"filled as a plain list",
         [](DataBaseManager& m) {
             // The calls below are plain std::vector calls, which are not virtual, so nothing in
             // the table's own type takes part in them. The look-up still has to notice the new
             // contents.
             std::vector<IDataBasePtr>& plain = m.ItemInfoList;
             plain.clear();
             plain.push_back(Item(6, "six"));
         },
         {{6, "six"}, {1, "none"}}},
    };
    qvtest::LogCapture quiet;
    for (const auto& c : cases) {
        // Rebuilt for every case, so no case depends on what the one before it left behind and
        // their order does not matter.
        manager->ItemInfoList = {Item(1, "one"), Item(2, "two"), Item(3, "three")};
        EXPECT_EQ(NameOf(manager->GetItemsDataBaseByID(1)), "one") << c.what;
        EXPECT_EQ(NameOf(manager->GetItemsDataBaseByID(2)), "two") << c.what;
        // The two look-ups above must come first: without them nothing would be remembered from
        // the old contents, and a stale answer could not appear.
        c.change(*manager);
        for (const auto& [id, name] : c.expected)
            EXPECT_EQ(NameOf(manager->GetItemsDataBaseByID(id)), name) << c.what << ", ID " << id;
    }
}

TEST_F(TablesTest, PetLookUpsFollowARefilledTableAndAnIdChangedElsewhere) {
    ASSERT_TRUE(manager->Awake());
    auto kept = manager->NewPetInfoList[0];
    // An ASSERT, because the rest of the test relies on this entry being the one found under 101.
    ASSERT_EQ(manager->GetPetsDataBaseByID(101), kept);
    const DataBaseManager& tables = *manager;
    // A pointer kept outside the table changes the ID: the look-up that lands on it sees it.
    kept->ID = 111;
    // The record is still in the table, but its ID is now 111, so the search for 101 must answer
    // null and not hand out a record with another ID.
    EXPECT_EQ(tables.GetPetsDataBaseByID(101), nullptr);
    // The ID was written through a pointer held outside the table, so the table had no part in the
    // change. MarkChanged tells it, and only after that does the test ask for the new ID.
    manager->NewPetInfoList.MarkChanged();
    EXPECT_EQ(tables.GetPetsDataBaseByID(111), kept);

    // Refilling by assignment needs no MarkChanged: the new pet is found at once, and 201 from the
    // old contents is gone.
    manager->NewPetInfoList = {Pet(301, "silver")};
    EXPECT_EQ(NameOf(manager->GetPetsDataBaseByID(301)), "silver");
    EXPECT_EQ(manager->GetPetsDataBaseByID(201), nullptr);
}

// The bag filler takes its item records from the table as it is at the time of the reply.
TEST_F(TablesTest, BagRepliesSeeTheItemTableAsRefilled) {
    StartWithRole();
    const auto bag = Reply<Bag_JsonBundle>(R"({"Props":[{"ItemID":1101,"Quantity":1,"ItemType":"1"}]})");
    ASSERT_TRUE(Infoinspector::SetCurrentPlayerBag(bag));
    // Compares pointers, so the bag entry must refer to the very record in the table and not to an
    // equal copy.
    EXPECT_EQ(Role().backPack[0]->itemInfo, manager->ItemInfoList[2]);
    auto renamed = Item(1101, "food, new look");
    manager->ItemInfoList = {Item(1101, "food again"), renamed};
    // Both new records start as 1101, and the first would win. Changing it to 1102 leaves the
    // second as the only match, so a bag filled from an outdated view of the table would show
    // "food again" here.
    manager->ItemInfoList[0]->ID = 1102;
    ASSERT_TRUE(Infoinspector::SetCurrentPlayerBag(bag));
    EXPECT_EQ(Role().backPack[0]->itemInfo, renamed);
}

// A chapter below 100 leads to table entry chapter + 1, and one from 100 on to chapter modulo 100;
// the row is level - 1. So chapter 0, level 1 is entry 1, row 0, and chapter 101 reaches the same
// entry, while 100 and -1 both reach entry 0.
TEST_F(TablesTest, LevelRowsByChapterAndLevel) {
    ASSERT_TRUE(manager->Awake());
    struct Case {
        int chapter, level;
        const char* row;     // nullptr: none
        const char* logged;  // the error for none
    };
    // The logged numbers are the computed positions, not the arguments. INT_MAX modulo 100 is 47,
    // INT_MIN + 1 is -2147483647, and level INT_MIN gives -2147483649, which does not fit in 32
    // bits, so the subtraction has to be done in a wider type.
    const Case cases[] = {
        {0, 1, "1-1", nullptr},
        {101, 1, "1-1", nullptr},
        {100, 1, "0-1", nullptr},
        {-1, 2, "0-2", nullptr},
        {-2, 1, nullptr, "找不到第-1章"},
        {1, 1, nullptr, "找不到第2章"},
        {0, 0, nullptr, "找不到第1章 第-1節"},
        {0, 3, nullptr, "找不到第1章 第2節"},
        {0, INT_MIN, nullptr, "找不到第1章 第-2147483649節"},
        {INT_MAX, 1, nullptr, "找不到第47章"},
        {INT_MIN, 1, nullptr, "找不到第-2147483647章"},
    };
    for (const auto& c : cases) {
        // A capture per case, so an error logged for an earlier case cannot satisfy this one.
        qvtest::LogCapture log;
        CombatLevelData* row = manager->GetCombatLevelData(c.chapter, c.level);
        if (c.row) {
            ASSERT_NE(row, nullptr) << c.chapter << "," << c.level;
            EXPECT_EQ(row->indexLevel, c.row);
        } else {
            EXPECT_EQ(row, nullptr) << c.chapter << "," << c.level;
            EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged)) << c.logged;
        }
    }
    EXPECT_EQ(manager->GetNextCombatLevelData(0, 1)->indexLevel, "1-2");
    // There is no level after INT_MAX in 32 bits; the request has to end in null and not wrap
    // round to some other level.
    EXPECT_EQ(manager->GetNextCombatLevelData(0, INT_MAX), nullptr);
}

TEST_F(TablesTest, LookTemplatesAndAccounts) {
    ASSERT_TRUE(manager->Awake());
    qvtest::LogCapture log;
    // Argument n returns entry n + 1 of AllPetsInfo, so 0 gives entry 1 and 5 gives entry 6. Entry
    // 0 is out of reach: -1 would compute to it but is refused.
    EXPECT_EQ(DataBaseManager::GetPetsDataBase(0), manager->AllPetsInfo[1]);
    EXPECT_EQ(DataBaseManager::GetPetsDataBase(5), manager->AllPetsInfo[6]);
    EXPECT_EQ(DataBaseManager::GetPetsDataBase(6), nullptr);
    EXPECT_EQ(DataBaseManager::GetPetsDataBase(-1), nullptr);
    EXPECT_EQ(DataBaseManager::GetUser(0), manager->AllUsers[0]);
    EXPECT_EQ(DataBaseManager::GetUser(1), nullptr);
    // One error for each refused call: pets 6 and -1, and user 1.
    EXPECT_EQ(CountLevel(log, LogLevel::Error), 3u);
}

// A stage can be had only when its chapter has an EpisodeName and the stage itself has an NID. The
// test fills these in one at a time to see the chapter checked first and the stage second.
TEST_F(TablesTest, StageListStartsClosed) {
    ASSERT_TRUE(manager->Awake());
    ASSERT_EQ(DataBaseManager::EpisodeList.size(), 15u);
    for (const auto& e : DataBaseManager::EpisodeList) EXPECT_EQ(e.Stages.size(), 20u);
    qvtest::LogCapture log;
    EXPECT_EQ(DataBaseManager::GetStage(3, 5), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "第3章 超出範圍或尚未開放"));
    DataBaseManager::EpisodeList[3].EpisodeName = "Chapter 3";
    // With the chapter named, the same call gets past the chapter check and fails at the stage, so
    // the error now speaks of stage 5.
    EXPECT_EQ(DataBaseManager::GetStage(3, 5), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "第5節 超出範圍或尚未開放"));
    // Stages run from 0 to 19, so 20 is just past the end; a negative chapter is refused as well.
    EXPECT_EQ(DataBaseManager::GetStage(3, 20), nullptr);
    EXPECT_EQ(DataBaseManager::GetStage(-1, 0), nullptr);
    DataBaseManager::EpisodeList[3].Stages[5]->NID = "3_5";
    EXPECT_EQ(DataBaseManager::GetStage(3, 5), DataBaseManager::EpisodeList[3].Stages[5]);

    DataBaseStage stage;
    stage.SetWaveCount(3);
    EXPECT_EQ(stage.Waves.size(), 3u);
    // A second call replaces the earlier count, so the waves can shrink again; a negative count
    // works like 0 and does not become a huge size.
    stage.SetWaveCount(0);
    EXPECT_TRUE(stage.Waves.empty());
    stage.SetWaveCount(-4);
    EXPECT_TRUE(stage.Waves.empty());
}

TEST_F(TablesTest, ASecondHolderStopsBeforeTouchingAnyStatic) {
    manager->currentStageRef = std::make_shared<DataBaseStage>();
    ASSERT_TRUE(manager->Awake());
    manager->Start();
    // Serves as a marker: if the second holder built the stage list anew, this name would be lost.
    DataBaseManager::EpisodeList[0].EpisodeName = "Chapter 0";
    auto users = DataBaseManager::UserList;
    auto stage = DataBaseManager::currentStage;

    DataBaseManager second;
    second.SetContentLoaded();
    // A stage object of its own, so that the pointer comparison below would reveal the second
    // holder replacing the current stage.
    second.currentStageRef = std::make_shared<DataBaseStage>();
    qvtest::LogCapture log;
    EXPECT_FALSE(second.Awake());
    // Start is called even though Awake returned false, because a refused holder must leave the
    // shared state alone in both steps.
    second.Start();
    EXPECT_EQ(DataBaseManager::Instance, manager.get());
    EXPECT_EQ(DataBaseManager::UserList, users);
    EXPECT_EQ(DataBaseManager::currentStage, stage);
    EXPECT_EQ(DataBaseManager::EpisodeList[0].EpisodeName, "Chapter 0");
    EXPECT_EQ(Infoinspector::GetCurrentUserInfo(), manager->AllUsers[0]);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "already kept"));
}

// Runs without Awake: the battle hand-over values and the NPC table work without it.
TEST_F(TablesTest, BattleHandOverAndNpcTable) {
    manager->SetTempInfoCombat(2, 1, 3);
    EXPECT_EQ(manager->CombatStateCode, 2);
    EXPECT_EQ(manager->IndexChapter, 1);
    EXPECT_EQ(manager->IndexLevel, 3);
    manager->ResetTempInfoCombat();
    EXPECT_EQ(manager->CombatStateCode + manager->IndexChapter + manager->IndexLevel, 0);

    // Null until a reply has been stored, so a reader has to test the pointer before using the
    // list.
    EXPECT_EQ(DataBaseManager::GetNPCIntroTable(), nullptr);
    DataBaseManager::SetNPCIntro(Reply<NPCInfo_JsonBundle>(
        R"({"List":[{"RID":1,"Name":"N","FName":"F","Sex":"f","Memo":"m","Personality":2}]})"));
    ASSERT_EQ(DataBaseManager::GetNPCIntroTable()->size(), 1u);
    EXPECT_EQ((*DataBaseManager::GetNPCIntroTable())[0].FName, "F");
}

TEST(Content, SampleTablesLoadWhole) {
    Infoinspector::Reset();
    DataBaseManager::ResetStatics();
    // Opened before the manager exists, so warnings and errors from loading are counted too.
    qvtest::LogCapture log;
    {
        // The inner block ends the manager's life before the log is counted, so what it may log on
        // its way out is included, and before the statics are reset.
        DataBaseManager manager;
        ASSERT_TRUE(manager.Awake());
        manager.Start();
        ASSERT_EQ(manager.AllUsers.size(), 1u);
        EXPECT_EQ(manager.AllUsers[0]->playerList.size(), 8u);
        EXPECT_EQ(manager.AllPetsInfo.size(), 7u);
        // Returns a plain pointer that the table keeps alive. An unknown ID gives null, and
        // dynamic_cast of null is null, so a missing record fails the same check as one of the
        // wrong type.
        auto kind = [&](int id) { return manager.GetItemsDataBaseByID(id).get(); };
        EXPECT_NE(dynamic_cast<common::DataBaseCurrency*>(kind(1047)), nullptr);
        EXPECT_NE(dynamic_cast<common::DataBaseCurrency*>(kind(1048)), nullptr);
        EXPECT_NE(dynamic_cast<common::DataBasePower*>(kind(1201)), nullptr);
        EXPECT_NE(dynamic_cast<common::DataBasePackage*>(kind(1301)), nullptr);
        auto* seed = dynamic_cast<common::DataBaseSeed*>(kind(2001));
        ASSERT_NE(seed, nullptr);
        ASSERT_NE(seed->dataBaseCrops, nullptr);
        EXPECT_EQ(seed->dataBaseCrops->ID, 3001);
        auto* tree = dynamic_cast<common::DataBaseSeed*>(kind(1050));
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(tree->dataBaseCrops->cropType, ItemType::Tree);
        std::set<RareType> rarities;
        // A set keeps each rarity once, so its size tells how many different ones occur, however
        // many pets share one.
        for (const auto& pet : manager.NewPetInfoList) rarities.insert(pet->_rareType);
        EXPECT_EQ(rarities.size(), 5u);
        ASSERT_EQ(manager.CombatChapter->combatChapterDatas.size(), manager.ListDataBaseCombatLevel.size());
        auto* level = manager.GetCombatLevelData(0, 1);
        ASSERT_NE(level, nullptr);
        ASSERT_EQ(level->datasAchievement.size(), 3u);
        // Rewards must point at the records in the tables themselves. A separate copy with the
        // same ID would fail this pointer comparison.
        EXPECT_EQ(level->datasAchievement[0].dataAchReward, manager.GetItemsDataBaseByID(1048));
        EXPECT_EQ(level->datasMayReward[2].dataMayReward, manager.GetPetsDataBaseByID(101));
        ASSERT_NE(DataBaseManager::currentStage, nullptr);
        EXPECT_EQ(Infoinspector::GetCurrentUserInfo(), manager.AllUsers[0]);
        DataBaseEventKanban events;
        EXPECT_TRUE(
            DataBaseContentLoader::LoadEventKanban(engine::Application::ContentFile("tables"), events));
        EXPECT_EQ(events.listItemDataEventKanbans.size(), 2u);
    }
    EXPECT_EQ(CountLevel(log, LogLevel::Warning) + CountLevel(log, LogLevel::Error), 0u) << log.Dump();
    Infoinspector::Reset();
    DataBaseManager::ResetStatics();
}

// The pages find a chapter's level table by its ID (the chapter's indexChapter), the battle by its
// place in the list (the battle's chapter + 1 below 100, the chapter modulo 100 from 100 on); the
// battle numbers a chapter one less than its api, the prologue (100) alike. Both must meet the same
// table for every chapter, and every table must be some chapter's.
TEST(Content, EveryChaptersLevelTableIsTheSameForThePagesAndTheBattle) {
    Infoinspector::Reset();
    DataBaseManager::ResetStatics();
    {
        DataBaseManager manager;
        ASSERT_TRUE(manager.Awake());
        manager.Start();
        ASSERT_TRUE(manager.CombatChapter);
        const auto& chapters = manager.CombatChapter->combatChapterDatas;
        const auto& tables = manager.ListDataBaseCombatLevel;
        std::set<size_t> reached;
        std::set<StoryType> types;
        for (const CombatChapterData& chapter : chapters) {
            SCOPED_TRACE(chapter.indexChapter);
            int api = std::stoi(chapter.api);
            // For example, api "1" gives battle chapter 0 and so entry 1, while api "100" stays
            // 100 and gives entry 0.
            int battle = api == 100 ? 100 : api - 1;
            size_t entry = static_cast<size_t>(battle < 100 ? battle + 1 : battle % 100);
            ASSERT_LT(entry, tables.size());
            ASSERT_TRUE(tables[entry]);
            EXPECT_EQ(tables[entry]->ID, chapter.indexChapter) << "entry " << entry;
            // Searches the way the pages do and takes the first match. A table with the same ID at
            // an earlier place would send the pages and the battle to different tables, and this
            // comparison would show it.
            auto byId = std::find_if(tables.begin(), tables.end(),
                                     [&](const auto& t) { return t && t->ID == chapter.indexChapter; });
            EXPECT_EQ(byId - tables.begin(), static_cast<std::ptrdiff_t>(entry))
                << "the first table of that ID";
            // insert reports false in second when the entry was already there, that is, when an
            // earlier chapter led to the same table.
            EXPECT_TRUE(reached.insert(entry).second) << "two chapters share entry " << entry;
            const auto& rows = tables[entry]->combatLevelDatas;
            for (size_t l = 0; l < rows.size(); ++l) {
                EXPECT_EQ(rows[l].api, static_cast<int>(l) + 1) << "levels numbered 1, 2, 3 ... in order";
                // Compares addresses: the look-up must return this element of the list, so level l
                // + 1 has to come out as row l.
                EXPECT_EQ(manager.GetCombatLevelData(battle, static_cast<int32_t>(l) + 1), &rows[l]);
                EXPECT_EQ(rows[l].datasAchievement.size(), 3u);
                types.insert(rows[l].storyType);
            }
        }
        // No two chapters may share an entry, so equal sizes mean that no table is left without a
        // chapter.
        EXPECT_EQ(reached.size(), tables.size()) << "every table belongs to a chapter";
        EXPECT_EQ(types, (std::set<StoryType>{StoryType::OnlyStory, StoryType::Before, StoryType::After,
                                              StoryType::Both, StoryType::OnlyFight}))
            << "the levels cover every kind of level";
    }
    Infoinspector::Reset();
    DataBaseManager::ResetStatics();
}

// The local game server's levels are the tables' levels: the same numbers, the fatigue the row
// shows is the one the start costs, and a level may start with an empty team on both sides alike.
TEST(Content, TheServersLevelsAgreeWithTheLevelTables) {
    Infoinspector::Reset();
    DataBaseManager::ResetStatics();
    {
        DataBaseManager manager;
        ASSERT_TRUE(manager.Awake());
        manager.Start();
        std::ifstream file(engine::Application::ContentFile("servers/Episodes.json"));
        ASSERT_TRUE(file.good());
        // With exceptions switched off, malformed text gives a discarded value instead of a throw.
        // contains is false for that value, so the next check stops the test.
        nlohmann::json episodes = nlohmann::json::parse(file, nullptr, false);
        ASSERT_TRUE(episodes.contains("Levels"));
        size_t tableLevels = 0;
        for (const CombatChapterData& chapter : manager.CombatChapter->combatChapterDatas) {
            int api = std::stoi(chapter.api);
            int battle = api == 100 ? 100 : api - 1;
            auto entry = static_cast<size_t>(battle < 100 ? battle + 1 : battle % 100);
            ASSERT_LT(entry, manager.ListDataBaseCombatLevel.size());
            const auto& rows = manager.ListDataBaseCombatLevel[entry]->combatLevelDatas;
            for (int32_t l = 1; l <= static_cast<int32_t>(rows.size()); ++l) {
                const CombatLevelData* row = manager.GetCombatLevelData(battle, l);
                ASSERT_NE(row, nullptr);
                ++tableLevels;
                SCOPED_TRACE(chapter.api + "/" + std::to_string(l));
                // The server file uses the battle's chapter numbers, so the prologue is looked for
                // as Chapter 100 and api "1" as Chapter 0.
                auto level = std::find_if(
                    episodes["Levels"].begin(), episodes["Levels"].end(),
                    [&](const nlohmann::json& e) { return e["Chapter"] == battle && e["Level"] == l; });
                ASSERT_NE(level, episodes["Levels"].end());
                EXPECT_EQ((*level)["Fatigue"], row->energyLevel);
                // A server level without StoryOnly counts as one with a fight.
                EXPECT_EQ(level->value("StoryOnly", false), row->storyType == StoryType::OnlyStory);
            }
        }
        // Each table level found its own Chapter and Level pair above, so equal totals leave no
        // server level over, whether an extra or a repeated one.
        EXPECT_EQ(tableLevels, episodes["Levels"].size()) << "every server level is in a table";
    }
    Infoinspector::Reset();
    DataBaseManager::ResetStatics();
}

// Every source of the effect bundle table is a sample bundle (a folder of files below bundles/),
// and every skill effect bundle is reachable from the table, so a battle's load finds what it asks.
TEST(Content, EveryEffectBundleEntryNamesASampleBundle) {
    qvtest::LogCapture log;
    std::vector<DataBaseBundle> categories;
    ASSERT_TRUE(
        DataBaseContentLoader::LoadEffectBundles(engine::Application::ContentFile("tables"), categories));
    EXPECT_EQ(CountLevel(log, LogLevel::Warning) + CountLevel(log, LogLevel::Error), 0u) << log.Dump();
    ASSERT_FALSE(categories.empty());
    std::set<std::string> named;
    for (const DataBaseBundle& category : categories) {
        ASSERT_FALSE(category._bundleData.empty()) << category.name;
        for (const BundleData& entry : category._bundleData)
            for (const std::string& source : entry.BundleSourceName) {
                std::string bundle = category.name + "/" + source;
                std::filesystem::path dir = engine::Application::ContentFile("bundles/" + bundle);
                // is_directory comes first because is_empty throws for a path that does not exist;
                // a missing folder is thus reported with the message below, and the loop goes on.
                EXPECT_TRUE(std::filesystem::is_directory(dir) && !std::filesystem::is_empty(dir))
                    << entry.BundleName << " names " << bundle << ", which is no sample bundle";
                named.insert(bundle);
            }
    }
    for (const auto& dir :
         std::filesystem::directory_iterator(engine::Application::ContentFile("bundles/effect"))) {
        std::string bundle = "effect/" + dir.path().filename().string();
        // rfind with position 0 can match only at the start, so this is a prefix test. Folders in
        // effect with other names need no entry in the table.
        if (bundle.rfind("effect/fx_", 0) == 0) {
            EXPECT_TRUE(named.count(bundle)) << bundle << " is in no entry";
        }
    }
}

// Names become bundle paths: an entry that could name something outside the bundle folder, or
// names nothing, is refused and logged; the sound rest of the file is kept in order.
TEST(Content, EffectBundleEntriesThatAreNoBundleNamesAreRefused) {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("qvtest-effect-bundles-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        // The stream lives in a block of its own, so it is closed and its text is on disk before
        // the loader opens the file.
        std::ofstream out(dir / DataBaseContentLoader::kEffectBundlesFile);
        out << R"([{"name": "effect", "_bundleData": [
                     {"BundleName": "fx_e0001", "BundleSourceName": ["fx_e0001"]},
                     {"BundleName": "up", "BundleSourceName": ["../../secret"]},
                     {"BundleName": "", "BundleSourceName": ["fx_e0002"]},
                     {"BundleName": "none", "BundleSourceName": []},
                     {"BundleName": "wide", "BundleSourceName": ["fx_e0003", "/abs"]},
                     {"BundleName": "upper", "BundleSourceName": ["FX_E0005"]},
                     {"BundleName": "fx_e0002", "BundleSourceName": ["fx_e0002", "sub/fx"]}]},
                   {"name": "../effect", "_bundleData": [{"BundleName": "x", "BundleSourceName": ["x"]}]},
                   {"name": "a//b", "_bundleData": []},
                   {"name": "", "_bundleData": []}])";
    }
    qvtest::LogCapture log;
    std::vector<DataBaseBundle> categories;
    EXPECT_TRUE(DataBaseContentLoader::LoadEffectBundles(dir.string(), categories));
    ASSERT_EQ(categories.size(), 1u);
    EXPECT_EQ(categories[0].name, "effect");
    std::vector<std::string> kept;
    for (const BundleData& entry : categories[0]._bundleData) kept.push_back(entry.BundleName);
    // The last entry stays although one of its sources is "sub/fx": a folder below the bundle
    // folder is allowed. "wide" goes as a whole, because one bad source among its two is enough.
    EXPECT_EQ(kept, (std::vector<std::string>{"fx_e0001", "fx_e0002"}));
    // Five entries are refused (up, the unnamed one, none, wide, upper) and three categories
    // ("../effect", "a//b" and the empty name), one warning each.
    EXPECT_EQ(CountLevel(log, LogLevel::Warning), 8u) << log.Dump();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "content: effect bundle effect/up refused"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"../effect\" refused"));

    std::vector<DataBaseBundle> untouched = categories;
    // Only the file goes, not the folder, so the second load fails for want of the file.
    // categories still holds the first result at that point, which makes an unwanted clearing
    // visible.
    std::filesystem::remove(dir / DataBaseContentLoader::kEffectBundlesFile);
    EXPECT_FALSE(DataBaseContentLoader::LoadEffectBundles(dir.string(), categories));
    EXPECT_EQ(categories.size(), untouched.size()) << "a missing file leaves the table as it was";
    std::filesystem::remove_all(dir);
}

TEST(Content, MissingFolderIsLoggedAndLeavesEmptyTables) {
    Infoinspector::Reset();
    DataBaseManager::ResetStatics();
    qvtest::LogCapture log;
    {
        DataBaseManager manager;
        // The failed load is not fatal: Awake still succeeds afterwards, and it does not fill the
        // tables from the usual folder instead, since the item table is empty below.
        EXPECT_FALSE(manager.LoadContent("/nonexistent/tables"));
        ASSERT_TRUE(manager.Awake());
        manager.Start();
        EXPECT_TRUE(manager.ItemInfoList.empty());
        // With no users loaded there is nobody to make current, so callers get null even after
        // Start.
        EXPECT_EQ(Infoinspector::GetCurrentUserInfo(), nullptr);
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "content file missing: /nonexistent/tables/users.json"));
    DataBaseManager::ResetStatics();
}

TEST(Records, Defaults) {
    DataBasePlayer::Team team;
    EXPECT_EQ(team.Pets, (std::vector<int32_t>{-1, -1, -1, -1}));
    IDataBaseInventoryItem entry;
    EXPECT_EQ(entry.UUID, -1);
    EXPECT_EQ(entry.ItemID, -1);
    EXPECT_EQ(entry.Rare, -1);
    EXPECT_FLOAT_EQ(entry.Durability, 1);
    DataBasePlayer role;
    role.LastLoginTime = {2024, 1, 2, 3, 4, 5};
    // The time is filled in, but the role has no RoleID yet, so the text is empty. Once the ID is
    // set, the same values are printed with leading zeros.
    EXPECT_EQ(role.GetLastLoginTime(), "");
    role.RoleID = 3;
    EXPECT_EQ(role.GetLastLoginTime(), "2024/01/02 03:04:05");
    role.Coin = 9;
    role.Name = "x";
    role.FarmLimit = 3;
    role.Clear();
    EXPECT_EQ(role.RoleID, -1);
    EXPECT_EQ(role.Coin, 0);
    EXPECT_EQ(role.Name, "");
    // Clear puts back the ID, the money and the name but leaves FarmLimit at the value set before.
    EXPECT_EQ(role.FarmLimit, 3);
}

// The language-idiom fields are no part of a record's stored form: a record read from a table file
// leaves them as none, and a record written out does not carry them.
TEST(Records, LanguageIdiomFieldsStayOutOfTheStoredRecord) {
    IDataBase item;
    // Set before writing, so that its absence from the written text means the writer left it out
    // and not that there was nothing to write.
    item._userlangdata = UserLangData{"2"};
    auto read = engine::JsonReader::Parse<IDataBase>(
        R"({"Name":"food","ID":1101,"_userlangdata":{"userLang":"1"},"_qzvjsUserLang":"x","user_lang":"1"})");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->ID, 1101);
    EXPECT_EQ(read->_qzvjsUserLang, nullptr);
    EXPECT_FALSE(read->_userlangdata.has_value());
    // The input has no folderName; reading leaves the default in place.
    EXPECT_EQ(read->folderName, "Scripts/00.Core/JsonData");
    EXPECT_EQ(read->user_lang, "");
    const std::string written = engine::JsonWriter::Write(item);
    // find is case-sensitive, so both spellings are searched: one for _userlangdata, the other for
    // _qzvjsUserLang.
    EXPECT_EQ(written.find("userlang"), std::string::npos) << written;
    EXPECT_EQ(written.find("UserLang"), std::string::npos) << written;
}

TEST(Records, MainMenuTableHoldsSixButtonsOffAndEmpty) {
    DataBaseMainMenu menu;
    EXPECT_EQ(menu.sceneStateController, nullptr);
    EXPECT_EQ(menu.ID, "");
    ASSERT_EQ(menu.mainMenuViewDatas.size(), 6u);
    for (const auto& button : menu.mainMenuViewDatas) {
        EXPECT_FALSE(button.isActive);
        EXPECT_FALSE(button.isInteractable);
        EXPECT_EQ(button.spriteBtn, "");
        EXPECT_EQ(button.nameBtn, "");
        EXPECT_FALSE(button.action);
    }
    // A button's stored form is its four plain fields; the action is set in code.
    auto button = engine::JsonReader::Parse<MainMenuViewData>(
        R"({"isActive":true,"isInteractable":true,"spriteBtn":"menu/pets","nameBtn":"Pets","action":1})");
    ASSERT_TRUE(button.has_value());
    EXPECT_TRUE(button->isActive && button->isInteractable);
    EXPECT_EQ(button->spriteBtn, "menu/pets");
    EXPECT_EQ(button->nameBtn, "Pets");
    // The input carries an "action" key; it is ignored without making the parse fail.
    EXPECT_FALSE(button->action);
    EXPECT_EQ(engine::JsonWriter::Write(*button),
              R"({"isActive":true,"isInteractable":true,"spriteBtn":"menu/pets","nameBtn":"Pets"})");
}

TEST(Records, EquipmentSumsCountInlaidPiecesToAnyDepth) {
    DataBaseEquipped top;
    top.Attack = 1;
    top.MaxHealth = 10;
    DataBaseEquipped a;
    a.Attack = 2;
    DataBaseEquipped b;
    b.Attack = 4;
    DataBaseEquipped c;
    c.Attack = 8;
    c.MaxHealth = 0.5f;
    // c has to go into b before the next line, because the assignment copies a and b into top; a
    // piece added to b later would not be counted.
    b.Mosaic.push_back(c);
    top.Mosaic = {a, b};
    // The tree is top with a and b, and c inside b. Attack gives 1 + 2 + 4 + 8 = 15, so c counts
    // although it lies two levels down; MaxHealth gives 10 + 0.5.
    EXPECT_FLOAT_EQ(top.GetAdditionalAttack(), 15);
    EXPECT_FLOAT_EQ(top.GetAdditionalMaxHealth(), 10.5f);
    // No piece sets a value for this sum, so the 60 comes from the records' defaults alone.
    EXPECT_FLOAT_EQ(top.GetAdditionalrecPowerper(), 60);
}

TEST(Records, SkillFromDescription) {
    interface_skill d;
    d.iconName = "i";
    d.Name = "n";
    d.Type = SkillType::Passive;
    d.Attack = 3;
    d.AnimDurtion = 1.5f;
    d.powerCost = 2;
    DataBaseSkill s(d);
    EXPECT_EQ(s.iconName, "i");
    EXPECT_EQ(s.Name, "n");
    EXPECT_EQ(s.Type, SkillType::Passive);
    // The level is not taken from the description, which sets none here; a new skill starts at 1.
    EXPECT_EQ(s.level, 1);
    EXPECT_FLOAT_EQ(s.AnimDurtion, 1.5f);
}

TEST(DateTime, ParsesServerTextsAndRefusesTheRest) {
    using engine::DateTime;
    EXPECT_EQ(DateTime::Parse("2024-02-29 23:59:59"), (DateTime{2024, 2, 29, 23, 59, 59}));
    EXPECT_EQ(DateTime::Parse("2024/02/29"), (DateTime{2024, 2, 29, 0, 0, 0}));
    // The fraction and the offset are accepted but not applied: the hour stays 1 and is not
    // shifted by the eight hours.
    EXPECT_EQ(DateTime::Parse("2024-02-29T01:02:03.5+08:00"), (DateTime{2024, 2, 29, 1, 2, 3}));
    EXPECT_EQ(DateTime::Parse("2024-02-29T01:02"), (DateTime{2024, 2, 29, 1, 2, 0}));
    // In order: empty text, a leap day in a common year, month 13, hour 24, a stray letter after
    // the date, mixed separators, a short year, a one-digit hour, and text after a complete time.
    for (const char* bad : {"", "2023-02-29", "2024-13-01", "2024-01-01 24:00:00", "2024-01-01x",
                            "2024-01/01", "24-01-01", "2024-01-01 1:02:03", "2024-01-01 01:02:03junk"})
        EXPECT_FALSE(DateTime::Parse(bad).has_value()) << bad;
}

// Unlike the tests above, these let a running world drive the component, so Awake and Start are
// never called by hand.
class TablesInWorld : public qvtest::EngineTest {};

TEST_F(TablesInWorld, FirstHolderIsKeptAcrossScenesAndALaterOneRemovesItself) {
    LoadEmptyScene();
    auto* first = world().CreateObject("DataBaseManager")->AddComponent<DataBaseManager>();
    // One frame is enough for the manager to have become the Instance and to have set the current
    // user.
    stepFrames(1);
    ASSERT_EQ(DataBaseManager::Instance, first);
    ASSERT_NE(Infoinspector::GetCurrentUserInfo(), nullptr);
    EXPECT_EQ(Infoinspector::GetCurrentUserInfo()->playerList.size(), 8u);
    EXPECT_EQ(Infoinspector::GetCurrentUserInfo()->playerList[0]->formations.size(), 3u);
    auto users = DataBaseManager::UserList;

    auto* secondObject = world().CreateObject("DataBaseManager");
    // The returned pointer is not kept, because this component is the one that has to give way.
    secondObject->AddComponent<DataBaseManager>();
    stepFrames(2);
    EXPECT_EQ(DataBaseManager::Instance, first);
    EXPECT_EQ(DataBaseManager::UserList, users);
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "already kept"));

    LoadEmptyScene("Other", 1);
    stepFrames(2);
    EXPECT_EQ(DataBaseManager::Instance, first);
    // first is a plain pointer from the earlier scene, so this look-up depends on the manager
    // having outlived the scene change with its tables intact.
    EXPECT_NE(first->GetItemsDataBaseByID(1047), nullptr);
}
