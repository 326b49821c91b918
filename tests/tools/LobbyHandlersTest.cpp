// The lobby's answers of the local game server on its world database: a new role's starting
// state, what each path answers in the shapes the client reads, the one role record the role list
// and the player answer share, the server's fatigue countdown, and refusals.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "WorldTestServer.h"
#include "gameserver/LobbyHandlers.h"
#include "gameserver/WorldDatabase.h"

namespace {

using Json = nlohmann::json;
using qvtest::WorldTestServer;

// The setup logs in but makes no role. Some tests need an account without one, and another must
// change the starting role before creation, so the tests that want a role call MakeRole
// themselves.
class LobbyHandlersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(world.started()) << world.startError();
        auto login = world.postJson("/login/guest", {{"Device", "dev-lobby"}});
        ASSERT_EQ(login.status, 200) << login.body;
        token = Json::parse(login.body).at("Token").get<std::string>();
    }
    // Role selection's create, which makes the role's lobby state with it.
    void MakeRole() {
        auto r = world.post("/login/create/role", R"({"RID":0,"Name":"Mira"})", {"Authorization: " + token});
        ASSERT_EQ(r.status, 200) << r.body;
    }
    // Fetches the same role as the role list shows it, for comparison with the player answer. With
    // an empty list it records a failure and returns an empty object, so the caller goes on
    // without indexing into nothing.
    Json ListedRole() {
        Json roles = Get("/login/roles")["Roles"];
        EXPECT_EQ(roles.size(), 1u);
        return roles.empty() ? Json::object() : roles[0];
    }
    // Sends the current token, so a test that logs in again has to replace the member first. An
    // unreadable body is a failed expectation, not an exception.
    Json Get(const std::string& path, int expectStatus = 200) {
        auto r = world.get(path, {"Authorization: " + token});
        EXPECT_EQ(r.status, expectStatus) << path << ": " << r.body;
        Json body = Json::parse(r.body, nullptr, false);
        EXPECT_FALSE(body.is_discarded()) << path;
        return body;
    }

    WorldTestServer world;
    std::string token;
};

TEST_F(LobbyHandlersTest, ANewRoleStartsWithTheContentsStartingRole) {
    std::string error;
    // The expected values come from the content file itself, so the test keeps holding when that
    // content is edited. It stops here if the file cannot be loaded, since the later lines
    // dereference the result.
    auto start = qvtools::LobbyHandlers::LoadStartingRole(qvtools::LobbyHandlers::StartingRoleFile(), &error);
    ASSERT_TRUE(start) << error;
    MakeRole();

    Json player = Get("/home/player");
    Json listed = ListedRole();
    // These fields appear in both answers, and a difference would mean the two read separate
    // copies of the role.
    for (const char* key :
         {"RoleID", "RID", "Name", "Level", "Exp", "TotalExp", "Coin", "GCoin", "Fatigue", "TotalFatigue"})
        EXPECT_EQ(player[key], listed[key]) << key << ": one record for role selection and the lobby";
    EXPECT_EQ(player["Level"], (*start)["Level"]);
    EXPECT_EQ(player["Coin"], (*start)["Coin"]);
    EXPECT_EQ(player["GCoin"], (*start)["GCoin"]);
    EXPECT_EQ(player["Fatigue"], (*start)["Fatigue"]);
    EXPECT_EQ(player["TotalFatigue"], (*start)["TotalFatigue"]);
    EXPECT_EQ(player["FatigueSec"], (*start)["FatigueSec"]);
    EXPECT_EQ(player["FarmSize"], (*start)["FarmSize"]);

    Json bag = Get("/home/bag");
    // Sizes are asserted before the loop because the index runs over the answer and is used on the
    // starting bag as well.
    ASSERT_EQ(bag["Props"].size(), (*start)["Bag"].size());
    for (size_t i = 0; i < bag["Props"].size(); ++i) {
        const Json& prop = bag["Props"][i];
        EXPECT_EQ(prop["ItemType"], std::to_string((*start)["Bag"][i]["ItemType"].get<int>())) << "a text";
        EXPECT_EQ(prop["ItemID"], (*start)["Bag"][i]["ItemID"]);
        EXPECT_EQ(prop["Quantity"], (*start)["Bag"][i]["Quantity"]);
    }
    EXPECT_TRUE(bag["Equip"].is_array());

    Json pets = Get("/home/pet");
    ASSERT_EQ(pets["List"].size(), (*start)["Pets"].size());
    for (size_t i = 0; i < pets["List"].size(); ++i) {
        // In a fresh world the pets are numbered from 1 in the order of the starting list, so the
        // pet at position 0 has UUID 1.
        EXPECT_EQ(pets["List"][i]["UUID"], static_cast<int>(i) + 1);
        EXPECT_EQ(pets["List"][i]["PetID"], (*start)["Pets"][i]["PetID"]);
    }
    // Teams name the pets by UUID; the starting teams by position.
    Json teams = Get("/home/team");
    ASSERT_EQ(teams["Team"].size(), 3u);
    for (size_t t = 0; t < 3; ++t) {
        ASSERT_EQ(teams["Team"][t].size(), 4u);
        for (size_t p = 0; p < 4; ++p) {
            // Position 0 becomes UUID 1 and position 2 becomes UUID 3. A negative position is an
            // empty place and is answered as -1, not as -1 + 1 = 0.
            int position = (*start)["Team"][t][p].get<int>();
            EXPECT_EQ(teams["Team"][t][p], position < 0 ? -1 : position + 1) << t << "," << p;
        }
    }
    Json farm = Get("/home/farm");
    ASSERT_EQ(farm["CropList"].size(), (*start)["FarmSize"].get<size_t>());
    // Reads the fourth plot, so the starting farm must have at least four. Plot indexes count from
    // 0.
    EXPECT_EQ(farm["CropList"][3]["Index"], 3);
    EXPECT_EQ(farm["CropList"][3]["Status"], 1) << "an empty plot waits for a seed";
}

TEST_F(LobbyHandlersTest, TheRoleIsKeptAcrossSessions) {
    MakeRole();
    Get("/home/bag");
    Get("/home/pet");
    EXPECT_EQ(world.count("SELECT COUNT(*) FROM lobby_roles"), 1);
    int64_t bagRows = world.count("SELECT COUNT(*) FROM lobby_bag");
    // The value 42 serves as a marker. If a later login built the bag again from the starting
    // role, the marker would be lost.
    world.server().withWorld([](qvtools::WorldDatabase& db) {
        db.prepare("UPDATE lobby_bag SET quantity = 42 WHERE slot = 0").run();
    });
    // The same device name leads back to the same account. The member token is replaced so that
    // the requests below run in the new session.
    auto again = world.postJson("/login/guest", {{"Device", "dev-lobby"}});
    token = Json::parse(again.body).at("Token").get<std::string>();
    EXPECT_EQ(Get("/home/bag")["Props"][0]["Quantity"], 42);
    EXPECT_EQ(world.count("SELECT COUNT(*) FROM lobby_bag"), bagRows);
    EXPECT_EQ(world.count("SELECT COUNT(*) FROM lobby_roles"), 1);
}

TEST_F(LobbyHandlersTest, FatigueRegeneratesOnTheServersClockUpToTheCap) {
    MakeRole();
    Get("/home/player");
    // As if 3.5 points' worth of seconds had passed since the last point.
    world.server().withWorld([](qvtools::WorldDatabase& db) {
        // The points are stored with the role and the clock with the lobby state, so two tables
        // are changed. At 100 seconds a point, 350 seconds give 3 whole points and 50 seconds
        // over: fatigue goes from 5 to 8, and the next point is 100 - 50 = 50 seconds away.
        db.prepare("UPDATE roles SET fatigue = 5").run();
        db.prepare(
              "UPDATE lobby_roles SET total_fatigue = 20, fatigue_sec = 100, fatigue_since = fatigue_since - "
              "350")
            .run();
    });
    Json player = Get("/home/player");
    EXPECT_EQ(player["Fatigue"], 8);
    EXPECT_EQ(ListedRole()["Fatigue"], 8) << "the points counted are the role's";
    // A range of two values allows for the server's clock ticking once between the update and the
    // request.
    EXPECT_GE(player["NextSec"].get<int>(), 49);
    EXPECT_LE(player["NextSec"].get<int>(), 50);
    world.server().withWorld([](qvtools::WorldDatabase& db) {
        // 100000 seconds would be worth 1000 points, far past the total of 20, so this shows the
        // cut at the cap.
        db.prepare("UPDATE lobby_roles SET fatigue_since = fatigue_since - 100000").run();
    });
    player = Get("/home/player");
    EXPECT_EQ(player["Fatigue"], 20);
    EXPECT_EQ(player["NextSec"], 100) << "at the cap the countdown starts again";
}

TEST_F(LobbyHandlersTest, AStateStartingRoleTakesThePlaceOfTheFile) {
    // The patch has to come before MakeRole, because the state is built at creation. Pets has one
    // more brace level than a single pet needs: the JSON library reads a braced list of key and
    // value pairs as an object, and the outer level makes it a list.
    world.server().patchState({{"startingRole",
                                {{"Level", 7},
                                 {"Coin", 1},
                                 {"FarmSize", 2},
                                 {"Bag", Json::array()},
                                 {"Pets", {{{"PetID", 201}}}},
                                 {"Team", {{0, -1, -1, -1}}}}}});
    MakeRole();
    EXPECT_EQ(Get("/home/player")["Level"], 7);
    EXPECT_EQ(ListedRole()["Level"], 7);
    EXPECT_EQ(Get("/home/farm")["CropList"].size(), 2u);
    // The one pet at position 0 was given UUID 1, and the team names it by that.
    EXPECT_EQ(Get("/home/team")["Team"][0][0], 1);
    EXPECT_TRUE(Get("/home/bag")["Props"].empty());
}

TEST_F(LobbyHandlersTest, WithoutAKnownTokenEveryPathIsRefusedTowardTheLogin) {
    for (const char* path : {"/home/player", "/home/bag", "/home/pet", "/home/team", "/home/farm"}) {
        // Two ways of having no session are tried on each path: a token the server does not know,
        // and no header at all.
        for (const std::string& header : {std::string("Authorization: not-a-token"), std::string()}) {
            auto r = header.empty() ? world.get(path) : world.get(path, {header});
            EXPECT_EQ(r.status, 401) << path;
            // Level is "1" here, while an account that has a session but no role gets "0" in the
            // next test. The two refusals must stay distinguishable.
            EXPECT_EQ(Json::parse(r.body, nullptr, false).value("Level", ""), "1") << path;
        }
    }
    EXPECT_EQ(world.count("SELECT COUNT(*) FROM lobby_roles"), 0);
}

TEST_F(LobbyHandlersTest, AnAccountWithoutARoleIsRefusedAsTheRoleAnswersRefuse) {
    for (const char* path : {"/home/player", "/home/bag", "/home/pet", "/home/team", "/home/farm"}) {
        // The token is valid here, so the request passes the session check and fails on the absent
        // role, with 404 in place of 401.
        Json r = Get(path, 404);
        EXPECT_EQ(r.value("Err", ""), "E-001-03") << path;
        EXPECT_EQ(r.value("Level", ""), "0") << path;
    }
    EXPECT_EQ(world.count("SELECT COUNT(*) FROM lobby_roles"), 0) << "the lobby makes no role";
}

TEST_F(LobbyHandlersTest, MalformedStartingRolesAreRefused) {
    // In order: a list in place of the object, a bag that is a number, a team naming a pet that
    // does not exist, a farm far too large, and four teams where the lobby answers three.
    const Json bad[] = {
        Json::array(),
        {{"Bag", 3}, {"Pets", Json::array()}, {"Team", Json::array()}},
        {{"Bag", Json::array()}, {"Pets", Json::array()}, {"Team", {{0}}}},  // no pet at position 0
        {{"Bag", Json::array()}, {"Pets", Json::array()}, {"Team", Json::array()}, {"FarmSize", 100000}},
        {{"Bag", Json::array()}, {"Pets", Json::array()}, {"Team", {{-1}, {-1}, {-1}, {-1}}}},
    };
    for (const Json& start : bad) {
        // Calls the creation step directly on the database, so no login or role request is needed
        // and the refusal is seen as its return value.
        world.server().withWorld([&](qvtools::WorldDatabase& db) {
            EXPECT_FALSE(qvtools::LobbyHandlers::CreateRoleState(db, 999, start, 0)) << start.dump();
        });
    }
}

}  // namespace
