/*
 * Checks how replies become the tables that DataBaseManager hands out: stages by chapter and
 * section, the current stage, the experience table and the introductions. Fields and list entries
 * of a reply may be null, so the tests mix good rows with nulls and check which are dropped, which
 * read as empty and which reject the reply as a whole. Results are held in statics and read back
 * through the getters; the fixture sets a current stage and requires a successful Awake before a
 * reply is applied.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "TablesFixture.h"

using namespace Quorvale;
using engine::LogLevel;
namespace Common = Tanglow::Common;

namespace {

// The texts follow from the numbers, so 3 and 5 give NID 3_5 and title Stage 3-5; chapters and
// sections without a place are built just the same.
Common::Mission MakeMission(int32_t chapter, int32_t section) {
    Common::Mission m;
    m.Chapter = chapter;
    m.Section = section;
    m.Type = "boss";
    m.Title = "Stage " + std::to_string(chapter) + "-" + std::to_string(section);
    m.NID = std::to_string(chapter) + "_" + std::to_string(section);
    m.Deplete = 6;
    m.Star = std::vector<bool>{true, false, true};
    return m;
}

Common::ResponeMissionBundle MissionReply(std::vector<std::optional<Common::Mission>> missions) {
    Common::ResponeMissionBundle reply;
    reply.List = std::move(missions);
    return reply;
}

Common::Wave MakeWave(const std::vector<int32_t>& monsterIDs) {
    Common::Wave wave;
    // Makes an empty list rather than a null one, so MakeWave({}) is a valid wave without
    // monsters.
    wave.monsters.emplace();
    for (int32_t id : monsterIDs) {
        Common::Monster m;
        m.MonsterID = id;
        wave.monsters->push_back(m);
    }
    return wave;
}

Common::Level Row(int16_t level, int32_t needExp) { return Common::Level{level, needExp}; }

}  // namespace

class TablesTcpTest : public TablesFixture {
protected:
    void SetUp() override {
        TablesFixture::SetUp();
        // Set before Awake runs; the current stage handed out later is this same object.
        manager->currentStageRef = std::make_shared<DataBaseStage>();
        ASSERT_TRUE(manager->Awake());
    }
};

TEST_F(TablesTcpTest, MissionReplyOpensStagesAndSkipsThoseWithoutAPlace) {
    qvtest::LogCapture log;
    auto mission = MakeMission(3, 5);
    // 14-19 is accepted and 15-0 and 0-20 are not, so 14 and 19 are the last chapter and section
    // with a place; negative numbers have none either.
    DataBaseManager::SetStage(
        MissionReply({mission, MakeMission(14, 19), MakeMission(15, 0), MakeMission(-1, 0),
                      MakeMission(0, 20), MakeMission(2, -3), std::nullopt}));
    auto stage = DataBaseManager::GetStage(3, 5);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(DataBaseManager::EpisodeList[3].EpisodeName, "Chapter 3");
    EXPECT_EQ(stage->Name, "Stage 3-5");
    EXPECT_EQ(stage->chapter, 3);
    EXPECT_EQ(stage->section, 5);
    EXPECT_EQ(stage->NID, "3_5");
    EXPECT_EQ(stage->Stars, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(stage->Type, "boss");
    EXPECT_EQ(stage->Deplete, 6);
    EXPECT_NE(DataBaseManager::GetStage(14, 19), nullptr);
    // These chapters were named only in missions without a place, and such a mission must not name
    // its chapter.
    for (int c : {0, 2}) EXPECT_TRUE(DataBaseManager::EpisodeList[c].EpisodeName.empty()) << c;
    for (const char* where : {"15-0", "-1-0", "0-20", "2--3"})
        EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("stage ") + where + " has no place"))
            << where;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "an empty mission"));

    // Null texts and stars read as empty; a stage without NID stays closed.
    mission.NID = std::nullopt;
    mission.Title = std::nullopt;
    mission.Star = std::nullopt;
    DataBaseManager::SetStage(MissionReply({mission}));
    // GetStage treats a stage without NID as absent, though the next line still finds it in
    // EpisodeList.
    EXPECT_EQ(DataBaseManager::GetStage(3, 5), nullptr);
    EXPECT_TRUE(DataBaseManager::EpisodeList[3].Stages[5]->Stars.empty());
    DataBaseManager::SetStage(Common::ResponeMissionBundle{});
    DataBaseManager::SetStage(std::nullopt);
}

TEST_F(TablesTcpTest, StageReplyFillsTheCurrentStage) {
    Common::ResponeStageBundle reply;
    reply.Chapter = 2;
    reply.Section = 4;
    reply.Type = "story";
    reply.Wave = std::vector<std::optional<Common::Wave>>{MakeWave({7, 8, 7}), MakeWave({})};
    reply.Achieve = std::vector<Common::NullableString>{"A1", std::nullopt};
    ASSERT_TRUE(DataBaseManager::SetCurrentStage(reply));
    auto stage = DataBaseManager::GetCurrentStage();
    ASSERT_EQ(stage, manager->currentStageRef);
    ASSERT_EQ(stage->Waves.size(), 2u);
    EXPECT_EQ(stage->Waves[0].Enemys, (std::vector<int32_t>{7, 8, 7}));
    EXPECT_TRUE(stage->Waves[1].Enemys.empty());
    EXPECT_EQ(stage->chapter, 2);
    EXPECT_EQ(stage->section, 4);
    EXPECT_EQ(stage->Type, "story");
    EXPECT_EQ(stage->Achieve, (std::vector<std::string>{"A1", ""}));

    struct Case {
        const char* name;
        std::optional<Common::ResponeStageBundle> reply;
    };
    // Each of these four is a copy of the good reply with a single null at a different depth, so a
    // failure can come from nothing else.
    auto emptyWave = reply;
    (*emptyWave.Wave)[1] = std::nullopt;
    auto noMonsters = reply;
    (*noMonsters.Wave)[0]->monsters = std::nullopt;
    auto emptyMonster = reply;
    (*emptyMonster.Wave)[0]->monsters->push_back(std::nullopt);
    auto noWaves = reply;
    noWaves.Wave = std::nullopt;
    std::vector<Case> bad = {{"empty wave", emptyWave},
                             {"null monster list", noMonsters},
                             {"empty monster", emptyMonster},
                             {"null wave list", noWaves},
                             {"no reply", std::nullopt}};
    qvtest::LogCapture log;
    for (auto& c : bad) {
        log.Clear();
        // A marker: it still reads -1 after the call only if the reply's chapter 2 was not
        // written, so a rejected reply leaves the chapter alone.
        stage->chapter = -1;
        EXPECT_FALSE(DataBaseManager::SetCurrentStage(c.reply)) << c.name;
        EXPECT_EQ(stage->chapter, -1) << c.name;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "獲取章節資訊轉換成本地資料的過程錯誤: ")) << c.name;
    }

    // With no current stage there is nothing to fill, so even the good reply fails and is logged.
    DataBaseManager::currentStage.reset();
    log.Clear();
    EXPECT_FALSE(DataBaseManager::SetCurrentStage(reply));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "獲取章節資訊轉換成本地資料的過程錯誤: "));
}

TEST_F(TablesTcpTest, ExperienceTable) {
    EXPECT_FALSE(DataBaseManager::GetPlayerExpTable().has_value());
    EXPECT_EQ(DataBaseManager::GetPlayerExpLimit(1), 0);

    Common::ResponeExpTable reply;
    reply.List =
        std::vector<std::optional<Common::Level>>{Row(1, 100), std::nullopt, Row(2, 250), Row(2, 999)};
    DataBaseManager::SetPlayerExpTable(reply);
    ASSERT_TRUE(DataBaseManager::GetPlayerExpTable().has_value());
    // The null row is kept and counted, and the limit lookup passes over it to reach level 2.
    EXPECT_EQ(DataBaseManager::GetPlayerExpTable()->size(), 4u);
    EXPECT_EQ(DataBaseManager::GetPlayerExpLimit(1), 100);
    EXPECT_EQ(DataBaseManager::GetPlayerExpLimit(2), 250);  // the first row of a level
    // A level without a row has the limit 0, the same as with no table at all.
    EXPECT_EQ(DataBaseManager::GetPlayerExpLimit(3), 0);
    EXPECT_EQ(DataBaseManager::GetPlayerExpLimit(-1), 0);

    DataBaseManager::SetPlayerExpTable(std::nullopt);  // no reply: the table stays
    EXPECT_EQ(DataBaseManager::GetPlayerExpLimit(1), 100);
    DataBaseManager::SetPlayerExpTable(Common::ResponeExpTable{});  // a null list: none again
    EXPECT_FALSE(DataBaseManager::GetPlayerExpTable().has_value());
    EXPECT_EQ(DataBaseManager::GetPlayerExpLimit(1), 0);
}

TEST_F(TablesTcpTest, NpcReplyBecomesTheIntroductionTable) {
    Common::ResponeNPCIntroBundle reply;
    Common::NPC npc;
    npc.RID = 3;
    npc.Name = "Ann";
    npc.Sex = std::nullopt;
    npc.Memo = "memo";
    npc.Personality = 4;
    npc.FName = "Annabel";
    // The null entry is dropped with a warning, unlike in the experience table, where it stays as
    // a row.
    reply.List = std::vector<std::optional<Common::NPC>>{npc, std::nullopt};
    qvtest::LogCapture log;
    DataBaseManager::SetNPCIntro(reply);
    auto table = DataBaseManager::GetNPCIntroTable();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->size(), 1u);
    const auto& row = (*table)[0];
    EXPECT_EQ(row.RID, 3);
    EXPECT_EQ(row.Name, "Ann");
    EXPECT_EQ(row.Sex, "");
    EXPECT_EQ(row.Memo, "memo");
    EXPECT_EQ(row.Personality, 4);
    EXPECT_EQ(row.FName, "Annabel");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "an empty introduction"));

    DataBaseManager::SetNPCIntro(std::nullopt);
    // Comparing pointers shows that the table was kept, not rebuilt.
    EXPECT_EQ(DataBaseManager::GetNPCIntroTable(), table);
    reply.List->clear();
    DataBaseManager::SetNPCIntro(reply);
    // An empty list clears the table just as a null list does.
    EXPECT_EQ(DataBaseManager::GetNPCIntroTable(), nullptr);
    DataBaseManager::SetNPCIntro(Common::ResponeNPCIntroBundle{});
    EXPECT_EQ(DataBaseManager::GetNPCIntroTable(), nullptr);
}

TEST_F(TablesTcpTest, ResetClearsTheExperienceTable) {
    Common::ResponeExpTable reply;
    reply.List = std::vector<std::optional<Common::Level>>{Row(1, 100)};
    // Filled first, so that the reset has something to clear.
    DataBaseManager::SetPlayerExpTable(reply);
    DataBaseManager::ResetStatics();
    EXPECT_FALSE(DataBaseManager::GetPlayerExpTable().has_value());
}
