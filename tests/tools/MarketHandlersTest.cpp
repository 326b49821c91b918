// The local game server's market on its world database: what the tabs list for a role, how a
// purchase and a sale change its coins, bag and pets, and that every refusal (hostile bodies
// included) changes nothing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "WorldTestServer.h"
#include "gameserver/MarketHandlers.h"
#include "gameserver/WorldDatabase.h"

namespace {

using Json = nlohmann::json;
using qvtest::WorldTestServer;
using qvtools::MarketHandlers;

// The trailing slash lets a test append the tab's name. A GET on the result lists that tab, and a
// POST with an id and a count trades on it.
constexpr const char* kBuy = "/home/market/commodity/buy/";
constexpr const char* kSell = "/home/market/commodity/sell/";

// A small market of this test's own: offers of an item, coins and a pet, limited and not.
Json TestMarket() {
    // One unit of an offer is count pieces for price, and limit is how many units a role may still
    // buy, with -1 for no limit. coin and off_coin hold the same price, so the expected balances
    // don't depend on which of the two is charged.
    auto offer = [](int id, int item, const char* type, int count, const char* currency, int price,
                    int limit) {
        return Json{{"id", id},
                    {"item_id", item},
                    {"item_type", type},
                    {"count", count},
                    {"currency", currency},
                    {"coin", price},
                    {"off_coin", price},
                    {"off", 1},
                    {"limit", limit}};
    };
    // A sale works in batches: count pieces leave the role and pay is given for the batch, in the
    // named currency. There is no limit here, since what the role holds is the bound.
    auto sale = [](int id, int item, const char* type, int count, const char* currency, int pay) {
        return Json{{"id", id},       {"item_id", item},      {"item_type", type},
                    {"count", count}, {"currency", currency}, {"coin", pay}};
    };
    // Json::array() spells out the empty tab, because empty braces would not make a JSON array.
    return {{"buy",
             {{"activity",
               {offer(1, 1101, "item", 2, "coin", 100, 3), offer(2, 1048, "coin", 50, "gcoin", 5, -1)}},
              {"seed", {offer(3, 2001, "item", 5, "coin", 50, -1)}},
              {"pet", {offer(4, 103, "pet", 3, "gcoin", 10, -1), offer(5, 101, "pet", 4, "coin", 10, -1)}},
              {"item", Json::array()}}},
            {"sell",
             {{"seed", {sale(11, 2001, "item", 5, "coin", 20)}},
              {"pet", {sale(12, 101, "pet", 2, "gcoin", 1), sale(13, 102, "pet", 1, "coin", 1)}},
              {"item", {sale(14, 1101, "item", 1, "coin", 30)}}}}};
}

// The fixture is built anew for each test, so each one starts from the same role: 500 coins, 20
// gold coins, 12 pieces of item 2001 and pet 101 without fragments. The sums in the tests rest on
// these numbers.
class MarketHandlersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(world.started()) << world.startError();
        auto login = world.postJson("/login/guest", {{"Device", "dev-market"}});
        ASSERT_EQ(login.status, 200) << login.body;
        token = Json::parse(login.body).at("Token").get<std::string>();
        // Checking the test's own market first keeps a mistake in it from showing up later as a
        // puzzling refusal by a route.
        ASSERT_TRUE(MarketHandlers::Valid(TestMarket()));
        // The state has to be patched before the role is created, since the role gets its coins,
        // bag and pets from startingRole at that moment.
        world.server().patchState({{"market", TestMarket()},
                                   {"startingRole",
                                    {{"Coin", 500},
                                     {"GCoin", 20},
                                     {"Bag", {{{"ItemType", 15}, {"ItemID", 2001}, {"Quantity", 12}}}},
                                     {"Pets", {{{"PetID", 101}}}},
                                     {"Team", Json::array()}}}});
        auto r = world.post("/login/create/role", R"({"RID":0,"Name":"Mira"})", {"Authorization: " + token});
        ASSERT_EQ(r.status, 200) << r.body;
    }
    // A wrong status is recorded but does not stop the test. Parsing runs without exceptions, so a
    // body that is not JSON comes back as a discarded value.
    Json Get(const std::string& path, int expectStatus = 200) {
        auto r = world.get(path, {"Authorization: " + token});
        EXPECT_EQ(r.status, expectStatus) << path << ": " << r.body;
        return Json::parse(r.body, nullptr, false);
    }
    Json Post(const std::string& path, const std::string& body, int expectStatus = 200) {
        auto r = world.post(path, body, {"Authorization: " + token, "Content-Type: application/json"});
        EXPECT_EQ(r.status, expectStatus) << path << " " << body << ": " << r.body;
        return Json::parse(r.body, nullptr, false);
    }
    // An item without an entry in the bag gives -1, which keeps it apart from an entry whose
    // quantity is 0.
    int64_t Bag(int64_t item) {
        const Json bag = Get("/home/bag");
        for (const auto& p : bag["Props"])
            if (p["ItemID"] == item) return p["Quantity"].get<int64_t>();
        return -1;
    }
    Json Pets() { return Get("/home/pet")["List"]; }
    // One string of what a trade could alter, for comparing before and after. The activity tab is
    // part of it because its listing carries the role's remaining limit, which a refused purchase
    // must not lower either.
    std::string Holdings() {
        return Get("/home/player").dump() + Get("/home/bag").dump() + Pets().dump() +
               Get(std::string(kBuy) + "activity").dump();
    }

    WorldTestServer world;
    std::string token;
};

TEST_F(MarketHandlersTest, APurchaseTakesThePriceGivesThePiecesAndLowersTheRolesLimit) {
    // Two units of offer 1 cost 2 * 100, so 500 coins become 300. They bring 2 * 2 = 4 pieces, and
    // the limit falls from 3 to 1: it counts units, not pieces.
    Json receipt = Post(std::string(kBuy) + "activity", R"({"id":1,"count":2})");
    EXPECT_EQ(receipt, Json({{"balance_coin", 300},
                             {"balance_gCoin", 20},
                             {"count", 4},
                             {"item_id", 1101},
                             {"item_type", "item"},
                             {"limit", 1},
                             {"currency", "coin"}}));
    EXPECT_EQ(Bag(1101), 4);
    EXPECT_EQ(Get(std::string(kBuy) + "activity")[0]["limit"], 1);
    // Coins bought with gold coins go to the balance; an unlimited offer stays at -1.
    receipt = Post(std::string(kBuy) + "activity", R"({"id":2,"count":3})");
    // Three units give 3 * 50 = 150 coins on top of the 300 left, and take 3 * 5 = 15 of the 20
    // gold coins.
    EXPECT_EQ(receipt["balance_coin"], 450);
    EXPECT_EQ(receipt["balance_gCoin"], 5);
    EXPECT_EQ(receipt["limit"], -1);
}

TEST_F(MarketHandlersTest, APetNotOwnedComesAsOnePetWithTheRestAsFragmentsAndAnOwnedOneAsFragments) {
    Post(std::string(kBuy) + "pet", R"({"id":4,"count":1})");  // 3 pieces of pet 103, not owned
    Post(std::string(kBuy) + "pet", R"({"id":5,"count":2})");  // 8 pieces of pet 101, owned
    // Of the 3 pieces of pet 103 one becomes the pet itself, leaving 2 fragments. Pet 101 was
    // there from the start, so its 2 * 4 pieces are all fragments.
    Json pets = Pets();
    ASSERT_EQ(pets.size(), 2u);
    EXPECT_EQ(pets[0]["PetID"], 101);
    EXPECT_EQ(pets[0]["Fragment"], 8);
    EXPECT_EQ(pets[1]["PetID"], 103);
    EXPECT_EQ(pets[1]["Fragment"], 2);
}

TEST_F(MarketHandlersTest, ASaleTakesThePiecesAndPaysForEachBatch) {
    // Two batches of 5 seeds take 10 of the 12 and pay 2 * 20 = 40, which lifts 500 coins to 540.
    Json receipt = Post(std::string(kSell) + "seed", R"({"id":11,"count":2})");
    EXPECT_EQ(receipt["coin"], 40);
    EXPECT_EQ(receipt["count"], 10);
    EXPECT_EQ(receipt["balance_coin"], 540);
    EXPECT_EQ(receipt["currency"], "coin");
    EXPECT_EQ(Bag(2001), 2);
    // The starting pet has no fragments to sell, so they are written straight into the database.
    // Four are exactly two batches of 2, and the sale brings 2 * 1 gold coins.
    world.server().withWorld([](qvtools::WorldDatabase& db) {
        db.prepare("UPDATE lobby_pets SET fragment = 4 WHERE pet_id = 101").run();
    });
    receipt = Post(std::string(kSell) + "pet", R"({"id":12,"count":2})");
    EXPECT_EQ(receipt["balance_gCoin"], 22);
    // Selling the last fragment leaves the pet itself with the role, at 0 fragments.
    EXPECT_EQ(Pets()[0]["Fragment"], 0);
}

TEST_F(MarketHandlersTest, WhatTheRoleCannotCoverIsRefusedAndChangesNothing) {
    struct Case {
        const char* side;
        const char* tab;
        const char* body;
        int status;
    } cases[] = {
        {kBuy, "activity", R"({"id":1,"count":4})", 409},  // the limit is 3
        {kBuy, "seed", R"({"id":3,"count":11})", 409},     // 550 coins of 500
        {kBuy, "pet", R"({"id":4,"count":3})", 409},       // 30 gold coins of 20
        {kSell, "seed", R"({"id":11,"count":3})", 409},    // 15 seeds of 12
        {kSell, "pet", R"({"id":12,"count":1})", 409},     // pet 101 has no fragments
        {kSell, "pet", R"({"id":13,"count":1})", 409},     // pet 102 is not owned
        {kSell, "item", R"({"id":14,"count":1})", 409},    // no pet food in the bag
        {kBuy, "seed", R"({"id":1,"count":1})", 404},      // an offer of another tab
        {kBuy, "nope", R"({"id":1,"count":1})", 404},     {kSell, "activity", R"({"id":1,"count":1})", 404},
    };
    // One snapshot serves both loops below, because no refusal may move the state away from it. It
    // also means that each case is judged against the same starting holdings.
    const std::string before = Holdings();
    for (const Case& c : cases) Post(std::string(c.side) + c.tab, c.body, c.status);
    // These bodies fail before the offer is weighed against the role. A count of 100001 gets 400
    // and not the 409 of an exceeded limit, 1.5 is not cut down to 1, and 18446744073709551615,
    // which does not fit a signed 64-bit integer, must not wrap round to a negative count.
    for (const char* body :
         {"", "not json", "[1]", R"({"id":1})", R"({"count":1})", R"({"id":1,"count":0})",
          R"({"id":1,"count":-1})", R"({"id":1,"count":100001})", R"({"id":"1","count":1})",
          R"({"id":1,"count":1.5})", R"({"id":1,"count":18446744073709551615})"})
        Post(std::string(kBuy) + "activity", body, 400);
    EXPECT_EQ(Holdings(), before);
    // Ten units at 50 use up the 500 coins to the last one, so the check must let a price equal to
    // the balance pass.
    Post(std::string(kBuy) + "seed", R"({"id":3,"count":10})");  // exactly enough is enough
    EXPECT_EQ(Get("/home/player")["Coin"], 0);
}

TEST_F(MarketHandlersTest, TheTabsComeFromTheFileUnlessTheStateHoldsAMarket) {
    EXPECT_EQ(Get(std::string(kSell) + "pet").size(), 2u);
    // With the key gone from the state the server falls back to the content file. The two sales
    // seen just before came from the market patched in by SetUp.
    world.server().editState([](Json& state) { state.erase("market"); });
    std::string error;
    auto file = MarketHandlers::Load(MarketHandlers::ContentFile(), &error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(Get(std::string(kBuy) + "activity").size(), (*file)["buy"]["activity"].size());
    Json bad = TestMarket();
    bad["buy"]["seed"][0]["item_type"] = "coin";  // coins are only 1047 and 1048
    EXPECT_FALSE(MarketHandlers::Valid(bad));
    // A malformed market in the state is answered with 500. The server does not quietly fall back
    // to the file in that case, as it does when the key is absent.
    world.server().patchState({{"market", bad}});
    Get(std::string(kBuy) + "seed", 500);
}

}  // namespace
