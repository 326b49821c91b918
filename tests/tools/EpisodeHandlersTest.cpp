// The battle's answers of the local game server on its world database: a registered level's episode
// from the level data and the role's team, the end state taken once and only when it is this
// battle's and over, and the level settled once, "2" granting and "4" not; refusals change nothing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "CurlProbe.h"
#include "WorldTestServer.h"
#include "gameserver/EpisodeHandlers.h"
#include "gameserver/WorldDatabase.h"

namespace {

using Json = nlohmann::json;
using qvtest::WorldTestServer;

// Only the ID and HP vary, since the end-state checks compare those. E0001 differs from the pet
// skill E0002 below, so a mix-up of the two sources shows.
Json Pawn(int id, int hp) {
    return {{"ID", id},
            {"HP", hp},
            {"Attack", 5},
            {"Speed", 10},
            {"AttackCD", 0},
            {"AtkType", 1},
            {"Floor", "floor/grass"},
            {"IDSkill", "E0001"},
            {"SkillTargetType", 0},
            {"SkillCost", 3},
            {"Boss", false}};
}

// Two levels of chapter 0; the second is story-only. The first gives 120 experience, 250 coins, two
// seeds and a pet; a level-up gives 100 coins.
Json Levels() {
    // The waves hold 40 and 50 HP, then 90. The tests address enemies by wave and place:
    // ["Monster"][1][0] is pawn 401.
    auto level = [](int l, bool story) {
        return Json{
            {"Chapter", 0},
            {"Level", l},
            {"StoryOnly", story},
            {"PlayerPower", 2},
            {"EnemyPower", 1.5},
            {"Exp", 120},
            {"FastSeconds", 3600},
            {"Monster",
             Json::array({Json::array({Pawn(102, 40), Pawn(103, 50)}), Json::array({Pawn(401, 90)})})},
            {"BBG", Json::array({"battle/bg_1", "battle/bg_2"})},
            {"Items", Json::array({{{"ID", 1048}, {"Quantity", 250}}, {{"ID", 2001}, {"Quantity", 2}}})},
            {"Pets", Json::array({{{"ID", 201}, {"Quantity", 1}}})}};
    };
    // Just pet 101 has an entry here, though the starting team holds 102 as well.
    return {{"PetSkills",
             Json::array({{{"PetID", 101}, {"IDSkill", "E0002"}, {"SkillTargetType", 2}, {"SkillCost", 4}}})},
            {"LevelUp", {{"Items", Json::array({{{"ID", 1048}, {"Quantity", 100}}})}}},
            {"Levels", Json::array({level(1, false), level(2, true)})}};
}

// A battle goes through fixed steps: Register, Episode() to fetch it, POST /home/episode with the
// end state, then PUT /home/chapter to settle it. A step out of turn is answered with 409, so
// tests must keep this order.
class EpisodeHandlersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(world.started()) << world.startError();
        auto login = world.postJson("/login/guest", {{"Device", "dev-episode"}});
        ASSERT_EQ(login.status, 200) << login.body;
        token = Json::parse(login.body).at("Token").get<std::string>();
        auto r = world.post("/login/create/role", R"({"RID":0,"Name":"Mira"})", {"Authorization: " + token});
        ASSERT_EQ(r.status, 200) << r.body;
        // Register needs the role's id, which is read from the database once the role exists.
        role = world.count("SELECT id FROM roles");
        world.server().patchState({{"episodes", Levels()}});
    }

    // Registers a level of chapter 0 for team 0 straight in the database, without a request to the
    // chapter page. A level missing from the data is accepted here: Register(9) passes, and the
    // fetch then gives 404.
    void Register(int level) {
        // The result is carried out of the lambda so that the ASSERT runs in this method.
        bool ok = false;
        world.server().withWorld([&](qvtools::WorldDatabase& db) {
            ok = qvtools::EpisodeHandlers::Register(db, role, 0, level, 0);
        });
        ASSERT_TRUE(ok);
    }

    qvtest::CurlProbe::Result Send(const std::string& method, const std::string& path,
                                   const std::string& body = {}) {
        return qvtest::CurlProbe(world.server().caFile().string())
            .send(method, world.server().baseUrl() + path, body, {"Authorization: " + token});
    }
    // More than a read: the end state is refused until the episode has been fetched, so call this
    // before posting one.
    Json Episode() {
        auto r = world.get("/home/episode", {"Authorization: " + token});
        EXPECT_EQ(r.status, 200) << r.body;
        return Json::parse(r.body, nullptr, false);
    }
    // The episode as the client sends it back: every enemy at 0 HP (won) or every pet (lost), and
    // the empty cards of the team's free places.
    static Json EndState(Json episode, bool won) {
        // One side goes to 0 HP and the other keeps what the episode gave it, so the battle is
        // over with a clear winner.
        for (auto& wave : episode["Monster"])
            for (auto& e : wave)
                if (won) e["HP"] = 0.0;
        for (auto& p : episode["Pet"])
            if (!won) p["HP"] = 0.0;
        while (episode["Pet"].size() < 4) episode["Pet"].push_back({{"ID", -1}, {"HPMax", 0}, {"HP", 0}});
        // Chapter and Level are sent as 0 and BBG as null, even for level 1, and the server still
        // has to accept the state. It must go by its own registration, not by these fields.
        episode["Chapter"] = 0;
        episode["Level"] = 0;
        episode["BBG"] = nullptr;
        return episode;
    }
    // A role's snapshot: level, exp, coins, fatigue, bag rows, pets, progress rows.
    std::string Snapshot() {
        // The battle's stage is part of the string, so a refused request that moved the battle on
        // would show even if it granted nothing.
        std::string s;
        for (const char* q : {"SELECT level FROM roles", "SELECT exp FROM roles", "SELECT coin FROM roles",
                              "SELECT fatigue FROM roles", "SELECT COUNT(*) FROM lobby_bag",
                              "SELECT COUNT(*) FROM lobby_pets", "SELECT COUNT(*) FROM level_progress",
                              "SELECT stage FROM battle_runs"})
            s += std::to_string(world.count(q)) + ",";
        return s;
    }

    WorldTestServer world;
    std::string token;
    int64_t role = 0;
};

TEST_F(EpisodeHandlersTest, TheEpisodeIsTheLevelsWavesAndTheTeamsPets) {
    Register(1);
    Json e = Episode();
    // These are the battle's numbers: chapter 0 here, not the 1 of the chapter page.
    EXPECT_EQ(e["Chapter"], 0);
    EXPECT_EQ(e["Level"], 1);
    EXPECT_EQ(e["Team"], 0);
    EXPECT_EQ(e["EnemyPower"], 1.5);
    ASSERT_EQ(e["Monster"].size(), 2u);
    ASSERT_EQ(e["Monster"][0].size(), 2u);
    EXPECT_EQ(e["Monster"][1][0]["ID"], 401);
    // The level data has a single HP of 90, which fills both the maximum and the current value.
    EXPECT_EQ(e["Monster"][1][0]["HPMax"], 90.0);
    EXPECT_EQ(e["Monster"][1][0]["HP"], 90.0);
    EXPECT_EQ(e["BBG"], Json::array({"battle/bg_1", "battle/bg_2"}));
    // The starting team holds pets 1 (101) and 2 (102); empty places are left out.
    ASSERT_EQ(e["Pet"].size(), 2u);
    EXPECT_EQ(e["Pet"][0]["ID"], 101);
    // E0002, 2 and 4 come from the PetSkills entry for 101; the enemies have E0001, 0 and 3.
    EXPECT_EQ(e["Pet"][0]["IDSkill"], "E0002") << "from the pet skills";
    EXPECT_EQ(e["Pet"][0]["SkillTargetType"], 2);
    EXPECT_EQ(e["Pet"][0]["SkillCost"], 4);
    EXPECT_EQ(e["Pet"][1]["ID"], 102);
    for (const char* key : {"Chapter", "Level", "Team", "PlayerPower", "EnemyPower", "Resurrection",
                            "Monster", "Pet", "SkillCount", "BBG"})
        EXPECT_TRUE(e.contains(key)) << key;
}

TEST_F(EpisodeHandlersTest, RefusalsBeforeTheBattle) {
    EXPECT_EQ(world.get("/home/episode", {"Authorization: " + token}).status, 409) << "nothing registered";
    EXPECT_EQ(world.get("/home/episode").status, 401);
    // Registering again replaces the earlier battle, so the test can go from the missing level 9
    // to level 1 without a reset.
    Register(9);
    EXPECT_EQ(world.get("/home/episode", {"Authorization: " + token}).status, 404) << "no such level";
    Register(1);
    EXPECT_EQ(Send("POST", "/home/episode", "{}").status, 409) << "no episode fetched";
    // Replaces the level list by a string, which ruins the data for the rest of the test, so this
    // check comes last.
    world.server().patchState({{"episodes", {{"Levels", "no list"}}}});
    EXPECT_EQ(world.get("/home/episode", {"Authorization: " + token}).status, 500);
}

TEST_F(EpisodeHandlersTest, TheEndStateIsTakenOnceAndOnlyWhenItIsThisBattlesAndOver) {
    Register(1);
    Json e = Episode();
    struct Case {
        const char* what;
        Json body;
        int status;
    };
    // Each bad state is a valid one with one thing changed, so the status can be traced to that
    // change.
    Json otherEnemy = EndState(e, true);
    otherEnemy["Monster"][0][1]["ID"] = 999;
    // Built from a lost battle, where the enemies keep their HP and the battle is over. 41 against
    // a maximum of 40 is then the one thing wrong.
    Json tooMuchHp = EndState(e, false);
    tooMuchHp["Monster"][0][0]["HP"] = 41;
    Json missingWave = EndState(e, true);
    // Removes the second wave, the one with pawn 401.
    missingWave["Monster"].erase(1);
    Json notOver = EndState(e, true);
    // With 5 HP left on the last enemy and the pets alive, neither side is beaten. The state is
    // well formed, hence 409 and not 400.
    notOver["Monster"][1][0]["HP"] = 5;
    Json extraPet = EndState(e, true);
    // Place 2 was one of the empty cards with ID -1; the team had two pets.
    extraPet["Pet"][2]["ID"] = 301;
    const Case refused[] = {{"not JSON", "garbage", 400},
                            {"another enemy", otherEnemy, 400},
                            {"HP above its maximum", tooMuchHp, 400},
                            {"a wave short", missingWave, 400},
                            {"not over", notOver, 409},
                            {"a pet that was not in the team", extraPet, 400}};
    std::string before = Snapshot();
    for (const Case& c : refused) {
        // The string case is sent raw. dump() would put quotes around it and turn it into valid
        // JSON.
        auto body = c.body.is_string() ? c.body.get<std::string>() : c.body.dump();
        EXPECT_EQ(Send("POST", "/home/episode", body).status, c.status) << c.what;
        EXPECT_EQ(Snapshot(), before) << c.what;
    }
    // Still accepted after six refusals, so a refused state does not use up the battle.
    EXPECT_EQ(Send("POST", "/home/episode", EndState(e, true).dump()).status, 200);
    EXPECT_EQ(Send("POST", "/home/episode", EndState(e, true).dump()).status, 409) << "taken once";
    EXPECT_EQ(world.get("/home/episode", {"Authorization: " + token}).status, 409) << "the battle is over";
}

TEST_F(EpisodeHandlersTest, AWonLevelSettlesOnceWithStarsRewardsAndALevelUp) {
    // Sets the numbers for the level-up: 80 experience plus the level's 120 makes 200, which takes
    // the role from level 7 to 9 with 0 left over.
    world.server().withWorld([&](qvtools::WorldDatabase& db) {
        db.prepare("UPDATE roles SET level = 7, exp = 80, fatigue = 3").run();
    });
    // Read before the battle, because the coin check below is relative to what the role already
    // holds.
    int64_t coins = world.count("SELECT coin FROM roles");
    Register(1);
    Json e = Episode();
    Json end = EndState(e, true);
    // The battle is still won, as the other pet stands, but the second star is lost.
    end["Pet"][1]["HP"] = 0.0;  // one pet fell
    ASSERT_EQ(Send("POST", "/home/episode", end.dump()).status, 200);
    // The wrong outcome is refused and must leave the battle open, since the "2" that follows has
    // to succeed.
    EXPECT_EQ(Send("PUT", "/home/chapter", R"({"Type":"4"})").status, 409) << "the battle was won";
    auto r = Send("PUT", "/home/chapter", R"({"Type":"2"})");
    ASSERT_EQ(r.status, 200) << r.body;
    Json result = Json::parse(r.body);
    EXPECT_EQ(result["HasExp"], 120);
    EXPECT_EQ(result["Star"], Json::array({true, false, true}));
    ASSERT_EQ(result["ItemFin"].size(), 2u);
    EXPECT_EQ(result["ItemFin"][0], (Json{{"ID", 1048}, {"Quantity", 250}, {"IsNew", false}}));
    EXPECT_EQ(result["ItemFin"][1]["ID"], 2001);
    // IsNew tells whether the role lacked the thing before: false for the seed it already had,
    // true for pet 201.
    EXPECT_EQ(result["ItemFin"][1]["IsNew"], false) << "the starting bag holds seed 2001";
    EXPECT_EQ(result["PetFin"], Json::array({{{"ID", 201}, {"Quantity", 1}, {"IsNew", true}}}));
    EXPECT_EQ(result["Level"], 9);
    // Two levels gained at 100 coins each are reported as one entry of 200, apart from the level's
    // own 250 in ItemFin.
    EXPECT_EQ(result["ItemLp"], Json::array({{{"ID", 1048}, {"Quantity", 200}, {"IsNew", false}}}));
    // Fatigue was set to 3 above, so the full value can only come from the level-up.
    EXPECT_EQ(result["Fatigue"], world.count("SELECT total_fatigue FROM lobby_roles")) << "refilled";
    EXPECT_TRUE(result["PetLp"].is_array());
    for (const char* key : {"HasExp", "PetFin", "ItemFin", "Star", "Level", "Fatigue", "PetLp", "ItemLp"})
        EXPECT_TRUE(result.contains(key)) << key;

    EXPECT_EQ(world.count("SELECT level FROM roles"), 9);
    EXPECT_EQ(world.count("SELECT exp FROM roles"), 0);
    // From here on the database is checked against the answer: 250 from the level and 200 from the
    // two level-ups.
    EXPECT_EQ(world.count("SELECT coin FROM roles"), coins + 250 + 200);
    EXPECT_EQ(world.count("SELECT COUNT(*) FROM lobby_pets WHERE pet_id = 201"), 1);
    // Packs the stars into one number: 1 + 2 * 0 + 4 * 1 = 5 stands for true, false, true.
    EXPECT_EQ(world.count("SELECT star0 + 2 * star1 + 4 * star2 FROM level_progress WHERE level = 1"), 5);
    EXPECT_EQ(world.count("SELECT unlocked FROM level_progress WHERE level = 2"), 1) << "the next level";

    // Taken after the first settlement, so a second grant of coins, items or experience would
    // change it.
    std::string settled = Snapshot();
    EXPECT_EQ(Send("PUT", "/home/chapter", R"({"Type":"2"})").status, 409) << "settled once";
    EXPECT_EQ(Snapshot(), settled);
}

TEST_F(EpisodeHandlersTest, ALostLevelGrantsNothingAndAStoryOnlyLevelNeedsNoBattle) {
    Register(1);
    Json e = Episode();
    ASSERT_EQ(Send("POST", "/home/episode", EndState(e, false).dump()).status, 200);
    std::string before = Snapshot();
    EXPECT_EQ(Send("PUT", "/home/chapter", R"({"Type":"2"})").status, 409) << "the battle was lost";
    // Type must be the text "2" or "4": the number 2 and the text "3" are both refused, as are a
    // list and a body that is not JSON.
    for (const char* bad : {R"({"Type":2})", R"({"Type":"3"})", "[]", "nope"})
        EXPECT_EQ(Send("PUT", "/home/chapter", bad).status, 400) << bad;
    // Covers the refused "2" and the four bad bodies together; the battle must still be open for
    // the "4" below.
    EXPECT_EQ(Snapshot(), before);
    int64_t coins = world.count("SELECT coin FROM roles"), level = world.count("SELECT level FROM roles");
    auto r = Send("PUT", "/home/chapter", R"({"Type":"4"})");
    ASSERT_EQ(r.status, 200) << r.body;
    Json result = Json::parse(r.body);
    EXPECT_EQ(result["HasExp"], 0);
    // A 0 here is not the role's level, which stays unchanged in the database as checked below.
    EXPECT_EQ(result["Level"], 0);
    EXPECT_EQ(result["Star"], Json::array({false, false, false}));
    EXPECT_TRUE(result["ItemFin"].empty());
    EXPECT_EQ(world.count("SELECT coin FROM roles"), coins);
    EXPECT_EQ(world.count("SELECT level FROM roles"), level);
    // A loss adds no progress row, so it opens no further level.
    EXPECT_EQ(world.count("SELECT COUNT(*) FROM level_progress"), 0);

    // Replaces the settled battle. The level is then settled without fetching an episode or
    // posting an end state.
    Register(2);
    EXPECT_EQ(Send("PUT", "/home/chapter", R"({"Type":"4"})").status, 409) << "a story cannot be lost";
    auto story = Send("PUT", "/home/chapter", R"({"Type":"2"})");
    ASSERT_EQ(story.status, 200) << story.body;
    // All three stars are given although no end state was sent that could earn them.
    EXPECT_EQ(Json::parse(story.body)["Star"], Json::array({true, true, true}));
}

}  // namespace
