// The pet bag's changes on the local game server's world: team slots put, emptied and swapped,
// refused changes that leave the team as it was, and a level-up that takes its fragments and coins.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "TempFolder.h"
#include "WorldTestServer.h"
#include "gameserver/PetHandlers.h"
#include "gameserver/WorldDatabase.h"

namespace {

using Json = nlohmann::json;
using qvtest::WorldTestServer;
using qvtools::PetHandlers;

// From content: the starting role holds pets 1 and 2 in slots 0 and 1 of team 0, 500 coins, and
// pet 1 holds 10 fragments; rising from level L costs 10 L fragments and 100 L coins.
class PetHandlersTest : public ::testing::Test {
protected:
    // No startingRole is patched in, so the tests rely on the content's numbers given above the
    // class. A change of that content changes what they expect.
    void SetUp() override {
        ASSERT_TRUE(world.started()) << world.startError();
        auto login = world.postJson("/login/guest", {{"Device", "dev-pets"}});
        ASSERT_EQ(login.status, 200) << login.body;
        token = Json::parse(login.body).at("Token").get<std::string>();
        auto r = world.post("/login/create/role", R"({"RID":0,"Name":"Mira"})", {"Authorization: " + token});
        ASSERT_EQ(r.status, 200) << r.body;
    }
    // Sends an empty body, since the path carries the arguments: team, place and pet for a team
    // change, the pet alone for a level-up. The probe is given the server's own certificate file
    // for the connection.
    qvtest::CurlProbe::Result Put(const std::string& path) {
        return qvtest::CurlProbe(world.server().caFile().string())
            .send("PUT", world.server().baseUrl() + path, "", {"Authorization: " + token});
    }
    Json Get(const std::string& path) {
        auto r = world.get(path, {"Authorization: " + token});
        EXPECT_EQ(r.status, 200) << path << ": " << r.body;
        return Json::parse(r.body, nullptr, false);
    }
    Json Teams() { return Get("/home/team")["Team"]; }
    // Looks the pet up by its UUID, not its PetID. A pet that is not listed gives a null value.
    Json Pet(int uuid) {
        const Json pets = Get("/home/pet");
        for (const Json& p : pets["List"])
            if (p["UUID"] == uuid) return p;
        return Json();
    }
    // Writes straight to the database, past the handlers, to bring about states that would take
    // many requests. A statement that fails is reported with its text.
    void Set(const std::string& sql) {
        world.server().withWorld(
            [&](qvtools::WorldDatabase& db) { ASSERT_TRUE(db.prepare(sql).run()) << sql; });
    }

    WorldTestServer world;
    std::string token;
};

TEST_F(PetHandlersTest, ASlotTakesAPetEmptiesAndSwapsAsTheNextTeamReplyShows) {
    // The paths read team, place, pet, and -1 stands for an empty place. Starting from {1, 2, -1,
    // -1}, the path 0/2/1 moves pet 1 to place 2, and place 0 receives the -1 that stood there.
    struct Case {
        const char* path;
        Json team0;
        Json team1;
    } cases[] = {
        {"/home/team/0/2/1",
         {-1, 2, 1, -1},
         {-1, -1, -1, -1}},  // from another slot: exchanged with an empty one
        {"/home/team/0/0/1", {-1, 2, -1, -1}, {-1, -1, -1, -1}},  // the slot's own pet leaves it
        {"/home/team/0/0/2", {2, 1, -1, -1}, {-1, -1, -1, -1}},   // two members swap
        {"/home/team/0/1/-1", {1, -1, -1, -1}, {-1, -1, -1, -1}},
        {"/home/team/1/3/2", {1, 2, -1, -1}, {-1, -1, -1, 2}},  // a pet may stand in two teams
    };
    for (const Case& c : cases) {
        // Puts the teams back to {1, 2, -1, -1} and otherwise empty before each case, so the
        // expected teams don't build on the case before. ELSE -1 clears whatever place is not
        // named.
        Set("UPDATE lobby_teams SET pet_uuid = CASE WHEN team = 0 AND place = 0 THEN 1"
            " WHEN team = 0 AND place = 1 THEN 2 ELSE -1 END");
        auto r = Put(c.path);
        ASSERT_EQ(r.status, 200) << c.path << ": " << r.body;
        // The result is read through a fresh request, so it shows what was stored and not just
        // what the PUT answered.
        Json teams = Teams();
        EXPECT_EQ(teams[0], c.team0) << c.path;
        EXPECT_EQ(teams[1], c.team1) << c.path;
    }
}

TEST_F(PetHandlersTest, ARefusedTeamChangeAnswersAnErrorRecordAndChangesNothing) {
    const Json before = Teams();
    // Team 3 and place 4 lie one past the last valid number. Pet 99 is well formed but not owned,
    // hence 404 and not 400. -2 is refused because -1 is the one negative number with a meaning,
    // and 99999999999 does not fit 32 bits. Missing, empty and surplus path parts must not be
    // taken for a shorter or longer valid form.
    struct Case {
        const char* path;
        int status;
    } cases[] = {
        {"/home/team/3/0/1", 400},   {"/home/team/0/4/1", 400}, {"/home/team/0/0/99", 404},
        {"/home/team/0/0/-2", 400},  {"/home/team/0/0/x", 400}, {"/home/team/0/0", 400},
        {"/home/team/0/0/1/2", 400}, {"/home/team//0/1", 400},  {"/home/team/0/0/99999999999", 400},
    };
    for (const Case& c : cases) {
        auto r = Put(c.path);
        EXPECT_EQ(r.status, c.status) << c.path << ": " << r.body;
        Json error = Json::parse(r.body, nullptr, false);
        EXPECT_TRUE(error.contains("Memo") && error.contains("Level")) << c.path << ": " << r.body;
        // Compared after each case, so the message names the path that moved something.
        EXPECT_EQ(Teams(), before) << c.path;
    }
    // Without a session nothing changes either.
    token = "not-a-token";
    // Just the status can be checked here, because Teams() would send the same useless token.
    EXPECT_EQ(Put("/home/team/0/0/-1").status, 401);
}

TEST_F(PetHandlersTest, ALevelUpTakesTheCostsRaisesTheStatsAndStopsAtTheTop) {
    // Level 19 is the last one that can still rise. Its costs are 10 * 19 = 190 fragments and 100
    // * 19 = 1900 coins, so the 200 and 2000 set here leave 10 and 100.
    Set("UPDATE lobby_pets SET level = 19, fragment = 200 WHERE uuid = 1");
    Set("UPDATE roles SET coin = 2000");
    // Read before the level-up for its Next values, which are the promise that the stats
    // afterwards must match.
    Json before = Pet(1);
    ASSERT_EQ(before["FragmentCost"], 190);
    ASSERT_EQ(before["UpgrateCost"], 1900);
    EXPECT_EQ(before["NextHP"].get<double>(), before["MaxHP"].get<double>() + 10);

    auto r = Put("/home/level/1");
    ASSERT_EQ(r.status, 200) << r.body;
    Json after = Pet(1);
    EXPECT_EQ(after["Level"], 20);
    EXPECT_EQ(after["Fragment"], 10);
    EXPECT_EQ(after["MaxHP"].get<double>(), before["NextHP"].get<double>());
    EXPECT_EQ(after["Atk"].get<double>(), before["NextAtk"].get<double>());
    EXPECT_EQ(after["Speed"].get<double>(), before["NextSpeed"].get<double>());
    EXPECT_EQ(after["FragmentCost"], 0) << "no next level";
    // At the top the Next values repeat the current ones, and the cost of 0 above goes with that:
    // it marks the end and is not a free level.
    EXPECT_EQ(after["NextHP"], after["MaxHP"]);
    EXPECT_EQ(Get("/home/player")["Coin"], 100);

    // At level 20 another request is a conflict, and it must not touch the coins left over.
    auto again = Put("/home/level/1");
    EXPECT_EQ(again.status, 409) << again.body;
    EXPECT_EQ(Pet(1)["Level"], 20);
    EXPECT_EQ(Get("/home/player")["Coin"], 100);
}

TEST_F(PetHandlersTest, ALevelUpThatCannotBePaidIsRefusedAndTakesNothing) {
    // Level 1 asks for 10 fragments and 100 coins. The first two cases each miss one of these by
    // one and meet the other exactly, so each cost is tested alone.
    struct Case {
        const char* name;
        int fragments;
        int coins;
        const char* path;
        int status;
    } cases[] = {
        {"one fragment short", 9, 100, "/home/level/1", 409},
        {"one coin short", 10, 99, "/home/level/1", 409},
        {"not owned", 10, 100, "/home/level/77", 404},
        {"no number", 10, 100, "/home/level/-1", 400},
    };
    for (const Case& c : cases) {
        // Set again for each case, so that the expected amounts are those of its own row.
        Set("UPDATE lobby_pets SET level = 1, fragment = " + std::to_string(c.fragments) + " WHERE uuid = 1");
        Set("UPDATE roles SET coin = " + std::to_string(c.coins));
        auto r = Put(c.path);
        EXPECT_EQ(r.status, c.status) << c.name << ": " << r.body;
        // Pet 1 is checked even where the path names another pet, since a request for 77 or -1
        // must not fall on it.
        EXPECT_EQ(Pet(1)["Level"], 1) << c.name;
        EXPECT_EQ(Pet(1)["Fragment"], c.fragments) << c.name;
        EXPECT_EQ(Get("/home/player")["Coin"], c.coins) << c.name;
    }
    // Exactly the costs: the level rises and both reach 0.
    Set("UPDATE lobby_pets SET level = 1, fragment = 10 WHERE uuid = 1");
    // Together with the 10 fragments this is exactly the price, which must be accepted.
    Set("UPDATE roles SET coin = 100");
    ASSERT_EQ(Put("/home/level/1").status, 200);
    EXPECT_EQ(Pet(1)["Fragment"], 0);
    EXPECT_EQ(Get("/home/player")["Coin"], 0);
}

TEST(PetLevelTableTest, TheContentTableLoadsAndMalformedTablesAreRefused) {
    std::string error;
    auto table = PetHandlers::LoadLevelTable(PetHandlers::LevelTableFile(), &error);
    ASSERT_TRUE(table) << error;
    EXPECT_EQ(table->maxLevel, 20);
    // One row for each step from level 1 to 19; level 20 has none because nothing follows it.
    EXPECT_EQ(table->levels.size(), 19u);

    qvtest::TempFolder dir;
    // In turn: no object at all, no MaxLevel, Levels that is not an array, a row for rising from
    // the top level, a negative cost, and a row without FragmentCost.
    const char* bad[] = {
        "[]",
        R"({"Levels":[]})",
        R"({"MaxLevel":20,"Levels":{}})",
        R"({"MaxLevel":20,"Levels":[{"Level":20,"FragmentCost":1,"UpgrateCost":1,"HP":1,"Atk":1,"Speed":1}]})",
        R"({"MaxLevel":20,"Levels":[{"Level":1,"FragmentCost":-1,"UpgrateCost":1,"HP":1,"Atk":1,"Speed":1}]})",
        R"({"MaxLevel":20,"Levels":[{"Level":1,"UpgrateCost":1,"HP":1,"Atk":1,"Speed":1}]})",
    };
    for (const char* text : bad) {
        auto file = dir.path() / "table.json";
        // The stream is a temporary, so the text is flushed and the file closed at the end of this
        // statement, before the table is loaded. Opening it again in the next round truncates the
        // old text.
        std::ofstream(file) << text;
        EXPECT_FALSE(PetHandlers::LoadLevelTable(file)) << text;
    }
}

}  // namespace
