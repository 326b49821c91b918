// The combat pages' answers of the local game server: which chapters and levels are open and the
// stars held, and the start of a level, which registers it for the battle, costs its fatigue and
// names the battle's skills; refusals change nothing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "CurlProbe.h"
#include "WorldTestServer.h"
#include "gameserver/ChapterHandlers.h"
#include "gameserver/WorldDatabase.h"

namespace {

using Json = nlohmann::json;
using qvtest::WorldTestServer;

// The skill varies because the start's answer lists skills; the other values are the same for each
// enemy.
Json Pawn(int id, const char* skill) {
    return {{"ID", id},     {"HP", 30},         {"Attack", 5},      {"Speed", 10},          {"AttackCD", 0},
            {"AtkType", 1}, {"Floor", "floor"}, {"IDSkill", skill}, {"SkillTargetType", 0}, {"SkillCost", 3},
            {"Boss", false}};
}

// The prologue's one level, then two of chapter 0, the second story-only.
Json Levels() {
    // Each level has a wave of two enemies and a wave of one. E0010 appears in both waves, so a
    // skill list without duplicates can be told from a plain one.
    auto level = [](int chapter, int l, bool story, int fatigue) {
        return Json{{"Chapter", chapter},
                    {"Level", l},
                    {"StoryOnly", story},
                    {"PlayerPower", 2},
                    {"EnemyPower", 1},
                    {"Exp", 10},
                    {"FastSeconds", 60},
                    {"Fatigue", fatigue},
                    {"Monster", Json::array({Json::array({Pawn(102, "E0010"), Pawn(103, "E0032")}),
                                             Json::array({Pawn(401, "E0010")})})},
                    {"BBG", Json::array({"bg_1", "bg_2"})}};
    };
    // The three fatigue costs differ (5, 6, 7), so the amount charged shows which level was
    // started.
    return {{"PetSkills",
             Json::array({{{"PetID", 101}, {"IDSkill", "E0041"}}, {{"PetID", 102}, {"IDSkill", "E0010"}}})},
            {"Levels", Json::array({level(100, 1, false, 5), level(0, 1, false, 6), level(0, 2, true, 7)})}};
}

// Each test gets its own server and one logged-in role, whose token Send adds to the requests.
class ChapterHandlersTest : public ::testing::Test {
protected:
    // The order matters: the login yields the token, the token creates the role, and the tests'
    // SQL needs that row in roles.
    void SetUp() override {
        ASSERT_TRUE(world.started()) << world.startError();
        auto login = world.postJson("/login/guest", {{"Device", "dev-chapter"}});
        ASSERT_EQ(login.status, 200) << login.body;
        token = Json::parse(login.body).at("Token").get<std::string>();
        auto r = world.post("/login/create/role", R"({"RID":0,"Name":"Mira"})", {"Authorization: " + token});
        ASSERT_EQ(r.status, 200) << r.body;
        world.server().patchState({{"episodes", Levels()}});
    }

    // Trusts the server's own CA file. The status is left to the caller, so refusals can be tested
    // with it as well.
    qvtest::CurlProbe::Result Send(const std::string& method, const std::string& path,
                                   const std::string& body = {}) {
        return qvtest::CurlProbe(world.server().caFile().string())
            .send(method, world.server().baseUrl() + path, body, {"Authorization: " + token});
    }
    Json Get(const std::string& path) {
        auto r = Send("GET", path);
        EXPECT_EQ(r.status, 200) << path << ": " << r.body;
        // Parses without exceptions: a body that is not JSON becomes a discarded value, and the
        // caller's comparison fails instead of the test aborting.
        return Json::parse(r.body, nullptr, false);
    }
    void Sql(const char* sql) {
        // The ASSERT leaves the lambda, not the test, so a failed statement is recorded and the
        // test goes on.
        world.server().withWorld(
            [&](qvtools::WorldDatabase& db) { ASSERT_TRUE(db.prepare(sql).run()) << sql; });
    }
    // Joins what a start can change into one string to compare: fatigue 12 with no runs and no
    // progress gives "12,0,0,".
    std::string Snapshot() {
        std::string s;
        for (const char* q : {"SELECT fatigue FROM roles", "SELECT COUNT(*) FROM battle_runs",
                              "SELECT COUNT(*) FROM level_progress"})
            s += std::to_string(world.count(q)) + ",";
        return s;
    }

    WorldTestServer world;
    std::string token;
};

TEST_F(ChapterHandlersTest, ChaptersAndLevelsOpenAsTheyAreWonAndCarryTheirStars) {
    EXPECT_EQ(
        Get("/home/chapter"),
        Json::parse(R"({"List":[{"Chapter":100,"Interactive":true},{"Chapter":1,"Interactive":false}]})"))
        << "only the first level of all is open at first";
    // Page chapter 1 is battle chapter 0 in the level data, so both of its levels are listed here,
    // still closed and without stars.
    EXPECT_EQ(Get("/home/chapter/1"), Json::parse(R"({"List":[
        {"Level":1,"Interactive":false,"Star":[false,false,false]},
        {"Level":2,"Interactive":false,"Star":[false,false,false]}]})"));

    // The prologue won with two stars opened chapter 0's first level.
    Sql("INSERT INTO level_progress (role_id, chapter, level, unlocked, star0, star1, star2)"
        " SELECT id, 100, 1, 1, 1, 0, 1 FROM roles");
    // The table holds the battle's number: chapter 0 here is /home/chapter/1 in the requests.
    Sql("INSERT INTO level_progress (role_id, chapter, level, unlocked, star0, star1, star2)"
        " SELECT id, 0, 1, 1, 0, 0, 0 FROM roles");
    EXPECT_EQ(Get("/home/chapter")["List"][1]["Interactive"], true);
    // The stored star0, star1 and star2 were 1, 0 and 1.
    EXPECT_EQ(Get("/home/chapter/100")["List"][0]["Star"], Json::array({true, false, true}));
    Json levels = Get("/home/chapter/1")["List"];
    EXPECT_EQ(levels[0]["Interactive"], true);
    // Level 2 has no progress row yet, so it stays closed although its chapter is now open.
    EXPECT_EQ(levels[1]["Interactive"], false);

    // Page 2 would be battle chapter 1, which has no levels; 0 and 101 match no battle chapter; x
    // is not a number; the last two are paths of another shape.
    for (const char* path : {"/home/chapter/2", "/home/chapter/0", "/home/chapter/101", "/home/chapter/x",
                             "/home/chapter/1/level", "/home/chapter/1/stage/1"})
        EXPECT_EQ(Send("GET", path).status, 404) << path;
    EXPECT_EQ(world.get("/home/chapter").status, 401) << "no token";
}

TEST_F(ChapterHandlersTest, AStartIsRefusedForALockedLevelABadTeamOrAnEmptyTeam) {
    // A pet_uuid of -1 marks an empty place. Only team 1 is emptied, so the cases that name team 0
    // are refused for the level and not for the team.
    Sql("UPDATE lobby_teams SET pet_uuid = -1 WHERE team = 1");
    Sql("UPDATE roles SET fatigue = 12");
    struct Case {
        const char* what;
        const char* path;
        const char* body;
        int status;
    };
    // 400 is for a team that cannot be read or is out of range, 404 for a chapter or level that is
    // not in the data, 409 for a level or team that exists but is not ready.
    const Case refused[] = {
        {"a locked level", "/home/chapter/1/level/1", R"({"Team":0})", 409},
        {"no such level", "/home/chapter/100/level/9", R"({"Team":0})", 404},
        {"no such chapter", "/home/chapter/5/level/1", R"({"Team":0})", 404},
        {"team 3", "/home/chapter/100/level/1", R"({"Team":3})", 400},
        {"team -1", "/home/chapter/100/level/1", R"({"Team":-1})", 400},
        {"a team as text", "/home/chapter/100/level/1", R"({"Team":"0"})", 400},
        {"no team", "/home/chapter/100/level/1", "{}", 400},
        {"not JSON", "/home/chapter/100/level/1", "Team=0", 400},
        {"an empty team for a battle", "/home/chapter/100/level/1", R"({"Team":1})", 409},
    };
    std::string before = Snapshot();
    for (const Case& c : refused) {
        EXPECT_EQ(Send("POST", c.path, c.body).status, c.status) << c.what;
        // Compared after each request, so a refusal that still charged fatigue or stored a run is
        // reported under its own case.
        EXPECT_EQ(Snapshot(), before) << c.what;
    }
    EXPECT_EQ(world.get("/home/episode", {"Authorization: " + token}).status, 409) << "nothing registered";
}

TEST_F(ChapterHandlersTest, AStartRegistersTheLevelCostsItsFatigueAndNamesTheBattlesSkills) {
    Sql("UPDATE roles SET fatigue = 12");
    auto r = Send("POST", "/home/chapter/100/level/1", R"({"Team":0})");
    ASSERT_EQ(r.status, 200) << r.body;
    // The starting team's pets 101 and 102, then the enemies' skills, each once.
    EXPECT_EQ(Json::parse(r.body), Json::parse(R"({"Skill":["E0041","E0010","E0032"]})"));
    // Fatigue counts up: 12 + 5 for this level = 17.
    EXPECT_EQ(world.count("SELECT fatigue FROM roles"), 17);
    // Packs the registration into one number: chapter 100, level 1, team 0 gives 10000 + 10 + 0.
    EXPECT_EQ(world.count("SELECT chapter * 100 + level * 10 + team FROM battle_runs"), 100 * 100 + 10);
    auto episode = world.get("/home/episode", {"Authorization: " + token});
    ASSERT_EQ(episode.status, 200) << episode.body;
    EXPECT_EQ(Json::parse(episode.body)["Chapter"], 100);

    // A story-only level starts with an empty team, and a new start replaces the registration.
    Sql("INSERT INTO level_progress (role_id, chapter, level, unlocked, star0, star1, star2)"
        " SELECT id, 0, 2, 1, 0, 0, 0 FROM roles");
    // Empties team 2; the same state was refused with 409 for team 1 on a level with a battle.
    Sql("UPDATE lobby_teams SET pet_uuid = -1 WHERE team = 2");
    auto story = Send("POST", "/home/chapter/1/level/2", R"({"Team":2})");
    ASSERT_EQ(story.status, 200) << story.body;
    // With no pets the list holds just the enemies' skills, and the second E0010 is left out.
    EXPECT_EQ(Json::parse(story.body)["Skill"], Json::parse(R"(["E0010","E0032"])"));
    // A story-only level costs fatigue too: 17 + 7 = 24.
    EXPECT_EQ(world.count("SELECT fatigue FROM roles"), 24);
    // Chapter 0, level 2, team 2 gives 0 + 20 + 2. Page chapter 1 was stored as battle chapter 0.
    EXPECT_EQ(world.count("SELECT chapter * 100 + level * 10 + team FROM battle_runs"), 22);
}

// Page 0 would need battle chapter -1, and page 101 would land on 100, the prologue's own number,
// so both have no battle chapter.
TEST(ChapterNumbers, ThePagesNumberIsTheBattlesPlusOneButForThePrologue) {
    using qvtools::ChapterHandlers;
    EXPECT_EQ(ChapterHandlers::PageChapter(0), 1);
    EXPECT_EQ(ChapterHandlers::PageChapter(100), 100);
    EXPECT_EQ(ChapterHandlers::BattleChapter(3), 2);
    EXPECT_EQ(ChapterHandlers::BattleChapter(100), 100);
    EXPECT_EQ(ChapterHandlers::BattleChapter(0), std::nullopt);
    EXPECT_EQ(ChapterHandlers::BattleChapter(101), std::nullopt);
}

}  // namespace
