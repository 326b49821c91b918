// The local game server's item use on its world database: opening a package gives its contents,
// an energy tank adds fatigue up to the total, each takes one piece, and every refusal (an item not
// held, of another kind, a hostile body, no session) changes nothing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "CurlProbe.h"
#include "WorldTestServer.h"
#include "gameserver/ItemUseHandlers.h"
#include "gameserver/WorldDatabase.h"

namespace {

using Json = nlohmann::json;
using qvtest::WorldTestServer;

// A fresh fixture, with a server and world database of its own, is built for each test, so
// quantities used up in one test do not carry into the next. The tests act over HTTP and read
// results back through the player and bag answers; one of them reaches into the database directly.
class ItemUseHandlersTest : public ::testing::Test {
protected:
    // The order matters: the login gives the token that role creation needs, and the starting role
    // must be in the server's state before the role is made from it. An ASSERT that fails here
    // also keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(world.started()) << world.startError();
        auto login = world.postJson("/login/guest", {{"Device", "dev-items"}});
        ASSERT_EQ(login.status, 200) << login.body;
        token = Json::parse(login.body).at("Token").get<std::string>();
        // These numbers are the base of the sums below. Fatigue starts 10 under its total, so the
        // first tank fills it exactly, and the order of the five bag entries fixes the positions
        // the tests index, such as 1 for package 1301.
        world.server().patchState({{"startingRole",
                                    {{"Coin", 500},
                                     {"Fatigue", 20},
                                     {"TotalFatigue", 30},
                                     {"FatigueSec", 0},
                                     {"Bag",
                                      {{{"ItemType", 15}, {"ItemID", 2001}, {"Quantity", 5}},
                                       {{"ItemType", 30}, {"ItemID", 1301}, {"Quantity", 2}},
                                       {{"ItemType", 27}, {"ItemID", 1201}, {"Quantity", 1}},
                                       {{"ItemType", 27}, {"ItemID", 1202}, {"Quantity", 1}},
                                       {{"ItemType", 30}, {"ItemID", 1302}, {"Quantity", 1}}}},
                                     {"Pets", Json::array()},
                                     {"Team", Json::array()}}}});
        auto r = world.post("/login/create/role", R"({"RID":0,"Name":"Mira"})", {"Authorization: " + token});
        ASSERT_EQ(r.status, 200) << r.body;
    }
    // Takes the session text as an argument, so a test can also send one the server does not know.
    // The probe is given the server's own CA file, without which the HTTPS request would fail.
    qvtest::CurlProbe::Result Put(const std::string& path, const std::string& body, const std::string& auth) {
        return qvtest::CurlProbe(world.server().caFile().string())
            .send("PUT", world.server().baseUrl() + path, body, {"Authorization: " + auth});
    }
    // Parses without exceptions, so a reply that is not JSON becomes a failed expectation and not
    // a throw. The status is compared with the expected one, which lets refusals share this path
    // with successes.
    Json Use(const std::string& path, const std::string& body, int expectStatus = 200) {
        auto r = Put(path, body, token);
        EXPECT_EQ(r.status, expectStatus) << path << " " << body << ": " << r.body;
        Json reply = Json::parse(r.body, nullptr, false);
        EXPECT_FALSE(reply.is_discarded()) << r.body;
        return reply;
    }
    Json Get(const std::string& path) {
        auto r = world.get(path, {"Authorization: " + token});
        EXPECT_EQ(r.status, 200) << path << ": " << r.body;
        return Json::parse(r.body, nullptr, false);
    }
    // Returns -1 when the bag has no entry for the item, which keeps that case apart from an entry
    // that was used up and stays at 0.
    int64_t Bag(int64_t item) {
        Json bag = Get("/home/bag");
        for (const auto& p : bag["Props"])
            if (p["ItemID"] == item) return p["Quantity"].get<int64_t>();
        return -1;
    }
    // Joins both answers into one text for before and after comparison. The dumps compare reliably
    // because the JSON library keeps object keys sorted.
    std::string Holdings() { return Get("/home/player").dump() + Get("/home/bag").dump(); }

    WorldTestServer world;
    std::string token;
};

TEST_F(ItemUseHandlersTest, APackageGivesItsContentsAndTakesOnePiece) {
    // 1301: 3 carrot seeds (held, added to) and 200 coins.
    Json reply = Use("/home/bag/present", R"({"item_id":1301,"count":1})");
    // The grants show up as 5 + 3 = 8 seeds and 500 + 200 = 700 coins, while the package entry
    // goes from 2 to 1.
    EXPECT_EQ(reply, Json({{"Title", "Starter Package"}, {"Memo", "Carrot Seed X 3\nCoin X 200"}}));
    EXPECT_EQ(Bag(1301), 1);
    EXPECT_EQ(Bag(2001), 8);
    EXPECT_EQ(Get("/home/player")["Coin"], 700);
    // 1302: seeds the bag lacks become new entries at its end, of the seed kind.
    Use("/home/bag/present", R"({"item_id":1302,"count":1})");
    Json props = Get("/home/bag")["Props"];
    // Five starting entries plus two new seed kinds make 7. The first package added no entry,
    // since its seed was already held. This is an ASSERT because positions 5 and 6 are read next.
    ASSERT_EQ(props.size(), 7u);
    EXPECT_EQ(props[5]["ItemID"], 2002);
    EXPECT_EQ(props[5]["ItemType"], "15");
    EXPECT_EQ(props[5]["IsConsumption"], false);
    EXPECT_EQ(props[6]["ItemID"], 2003);
    EXPECT_EQ(Bag(1302), 0) << "an emptied entry stays at 0";
    EXPECT_EQ(props[1]["IsConsumption"], true) << "a package is used by a tap";
}

TEST_F(ItemUseHandlersTest, AnEnergyTankAddsFatigueUpToTheTotal) {
    // 20 + 10 = 30 reaches the total exactly, so the full effect of the tank is reported.
    Json reply = Use("/home/bag/deplete", R"({"item_id":1201,"count":1})");
    EXPECT_EQ(reply, Json({{"Title", "Small Energy Tank"}, {"Memo", "Fatigue +10"}}));
    EXPECT_EQ(Get("/home/player")["Fatigue"], 30);
    EXPECT_EQ(Bag(1201), 0);
    // At the total the tank is still taken and gives nothing more.
    EXPECT_EQ(Use("/home/bag/deplete", R"({"item_id":1202,"count":1})")["Memo"], "Fatigue +0");
    EXPECT_EQ(Get("/home/player")["Fatigue"], 30);
    EXPECT_EQ(Bag(1202), 0);
}

TEST_F(ItemUseHandlersTest, RefusalsChangeNothing) {
    struct Case {
        const char* path;
        const char* body;
        int status;
    };
    // Status 409 marks a well-formed request that the bag cannot meet, and 400 a body refused for
    // its form or range. Count 3 is in range but more than the two held, so it gets 409; count 100
    // gets 400. The largest id is 2^64 - 1, which would turn into -1 if it were forced into a
    // signed 64-bit number.
    const Case cases[] = {
        {"/home/bag/present", R"({"item_id":1201,"count":1})", 409},  // a tank is no package
        {"/home/bag/deplete", R"({"item_id":1301,"count":1})", 409},  // a package is no tank
        {"/home/bag/present", R"({"item_id":2001,"count":1})", 409},  // a seed is neither
        {"/home/bag/present", R"({"item_id":1301,"count":3})", 409},  // two held
        {"/home/bag/deplete", R"({"item_id":9999,"count":1})", 409},  // none held
        {"/home/bag/present", R"({"item_id":1301,"count":0})", 400},
        {"/home/bag/present", R"({"item_id":1301,"count":100})", 400},
        {"/home/bag/present", R"({"item_id":-1,"count":1})", 400},
        {"/home/bag/present", R"({"item_id":"1301","count":1})", 400},
        {"/home/bag/present", R"({"item_id":18446744073709551615,"count":1})", 400},
        {"/home/bag/deplete", R"(not json)", 400},
        {"/home/bag/deplete", "", 400},
    };
    for (const Case& c : cases) {
        // The snapshot is taken anew for each case, so a change is reported against the request
        // that caused it.
        std::string before = Holdings();
        Json reply = Use(c.path, c.body, c.status);
        EXPECT_EQ(reply.value("Level", ""), "0") << c.body;
        EXPECT_EQ(Holdings(), before) << c.path << " " << c.body;
    }
    std::string before = Holdings();
    // Calls Put directly because Use sends the valid token.
    EXPECT_EQ(Put("/home/bag/present", R"({"item_id":1301,"count":1})", "not-a-session").status, 401);
    EXPECT_EQ(Holdings(), before);
}

TEST_F(ItemUseHandlersTest, AGiftThatWouldPassTheCountLimitIsRefusedWhole) {
    // The limit is that of a signed 32-bit number, 2147483647. One more seed would still fit, but
    // 2147483646 + 3 = 2147483649 does not, so the gift fails on its seeds although its coins
    // alone could be added.
    world.server().withWorld([](qvtools::WorldDatabase& db) {
        db.prepare("UPDATE lobby_bag SET quantity = 2147483646 WHERE item_id = 2001").run();
    });
    std::string before = Holdings();
    Use("/home/bag/present", R"({"item_id":1301,"count":1})", 409);
    // Holdings covers coins and bag together, so a half-applied gift, with coins added but seeds
    // refused, would show here.
    EXPECT_EQ(Holdings(), before) << "the package is not taken either";
}

}  // namespace
