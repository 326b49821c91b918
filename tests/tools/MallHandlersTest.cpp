// The local game server's exchange mall on its world database: the event tables from content, a
// redemption that takes the cost and gives the reward for the batches the path names, and every
// refusal (too few pieces, hostile or malformed paths, another role's token) changing nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "CurlProbe.h"
#include "WorldTestServer.h"
#include "gameserver/HomeEventHandlers.h"
#include "gameserver/MallHandlers.h"
#include "gameserver/WorldDatabase.h"

namespace {

using Json = nlohmann::json;
using qvtest::WorldTestServer;
using qvtools::HomeEventHandlers;
using qvtools::MallHandlers;

class MallHandlersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(world.started()) << world.startError();
        auto login = world.postJson("/login/guest", {{"Device", "dev-mall"}});
        ASSERT_EQ(login.status, 200) << login.body;
        token = Json::parse(login.body).at("Token").get<std::string>();
        // 12 carrot seeds and 3 tomato seeds, so every figure below is this test's own.
        world.server().patchState({{"startingRole",
                                    {{"Coin", 500},
                                     {"GCoin", 20},
                                     {"Bag",
                                      {{{"ItemType", 15}, {"ItemID", 2001}, {"Quantity", 12}},
                                       {{"ItemType", 15}, {"ItemID", 2002}, {"Quantity", 3}}}},
                                     {"Pets", {{{"PetID", 101}}}},
                                     {"Team", Json::array()}}}});
        auto r = world.post("/login/create/role", R"({"RID":0,"Name":"Mira"})", {"Authorization: " + token});
        ASSERT_EQ(r.status, 200) << r.body;
    }
    qvtest::CurlProbe::Result Send(const std::string& method, const std::string& path) {
        return qvtest::CurlProbe(world.server().caFile().string())
            .send(method, world.server().baseUrl() + path, {}, {"Authorization: " + token});
    }
    Json Reply(const std::string& method, const std::string& path, int expectStatus) {
        auto r = Send(method, path);
        EXPECT_EQ(r.status, expectStatus) << method << " " << path << ": " << r.body;
        Json body = Json::parse(r.body, nullptr, false);
        EXPECT_FALSE(body.is_discarded()) << path;
        return body;
    }
    int64_t Bag(int64_t item) {
        Json bag = Json::parse(world.get("/home/bag", {"Authorization: " + token}).body);
        for (const auto& p : bag["Props"])
            if (p["ItemID"] == item) return p["Quantity"].get<int64_t>();
        return -1;
    }
    std::string Holdings() {
        return world.get("/home/player", {"Authorization: " + token}).body +
               world.get("/home/bag", {"Authorization: " + token}).body;
    }

    WorldTestServer world;
    std::string token;
};

TEST_F(MallHandlersTest, TheContentFileIsValidAndEachEventTableListsItsRows) {
    std::string error;
    auto malls = MallHandlers::Load(HomeEventHandlers::ContentFile("MallEvents.json"), &error);
    ASSERT_TRUE(malls) << error;
    for (const auto& mall : (*malls)["Malls"]) {
        std::string id = mall["ID"];
        Json table = Reply("GET", "/home/mall/" + id, 200);
        ASSERT_EQ(table["List"].size(), mall["List"].size()) << id;
        for (size_t i = 0; i < table["List"].size(); ++i) {
            const Json& row = table["List"][i];
            EXPECT_EQ(row["cost_item_id"], mall["List"][i]["cost_item_id"]);
            EXPECT_EQ(row["cost_count"], mall["List"][i]["cost_count"]);
            EXPECT_EQ(row["count"], mall["List"][i]["count"]);
            EXPECT_EQ(row["item_id"], mall["List"][i]["item_id"]);
        }
    }
    EXPECT_EQ(Reply("GET", "/home/mall/9", 404).value("Level", ""), "0");
}

TEST_F(MallHandlersTest, ARedemptionTakesTheCostOfItsBatchesGivesTheirRewardAndRepliesWhatIsLeft) {
    // Event "1": 5 carrot seeds give a pet food.
    Json reply = Reply("PUT", "/home/mall/1/2001/2", 200);
    EXPECT_EQ(reply, Json({{"id", 1},
                           {"item_id", 1101},
                           {"count", 2},
                           {"cost_item_id", 2001},
                           {"cost_count", 2},
                           {"item_type", "item"},
                           {"cost_item_type", "item"}}));
    EXPECT_EQ(Bag(2001), 2);
    EXPECT_EQ(Bag(1101), 2);

    // A coin reward goes to the role's balance: 2 tomato seeds give 50 coins.
    reply = Reply("PUT", "/home/mall/1/2002/1", 200);
    EXPECT_EQ(reply["count"], 50);
    EXPECT_EQ(reply["cost_count"], 1);
    EXPECT_EQ(Json::parse(world.get("/home/player", {"Authorization: " + token}).body)["Coin"], 550);
}

TEST_F(MallHandlersTest, RefusedRedemptionsChangeNothing) {
    struct Case {
        const char* method;
        const char* path;
        int status;
    };
    const std::string before = Holdings();
    for (const Case& c : {
             Case{"PUT", "/home/mall/1/2001/3", 409},         // 15 seeds for 3 batches, 12 held
             Case{"PUT", "/home/mall/1/3001/1", 409},         // no carrots held
             Case{"PUT", "/home/mall/1/2001/0", 400},         // no batch
             Case{"PUT", "/home/mall/1/2001/-1", 400},        // a sign
             Case{"PUT", "/home/mall/1/2001/1.5", 400},       // a fraction
             Case{"PUT", "/home/mall/1/2001/01", 400},        // a leading zero
             Case{"PUT", "/home/mall/1/2001/99999999", 400},  // past kMaxBatchDigits
             Case{"PUT", "/home/mall/1/2001/1000001", 400},   // past kMaxBatches
             Case{"PUT", "/home/mall/1/2001/", 400},          // no batches
             Case{"PUT", "/home/mall/1/2001", 400},           // two segments
             Case{"PUT", "/home/mall/1/2001/1/1", 400},       // four segments
             Case{"PUT", "/home/mall/1/9999999999/1", 400},   // past the ID's digits
             Case{"PUT", "/home/mall/1/1101/1", 404},         // no row pays with it
             Case{"PUT", "/home/mall/9/2001/1", 404},         // no such event
             Case{"PUT", "/home/mall/..%2F1/2001/1", 400},    // not an event ID
             Case{"GET", "/home/mall/1%27%20OR%201=1", 400},  // not an event ID
         }) {
        Json reply = Reply(c.method, c.path, c.status);
        for (const char* key : {"Title", "Memo", "Err", "Code", "Level"})
            EXPECT_TRUE(reply.contains(key)) << c.path << " lacks " << key;
    }
    // An event ID past kMaxEventIdBytes is refused as malformed, not looked up.
    const std::string longId(MallHandlers::kMaxEventIdBytes + 1, 'a');
    Reply("GET", "/home/mall/" + longId, 400);
    Reply("PUT", "/home/mall/" + longId + "/2001/1", 400);
    EXPECT_EQ(Holdings(), before);
    EXPECT_EQ(Bag(2001), 12);

    // Without a role's token nothing is read or redeemed.
    auto r =
        qvtest::CurlProbe(world.server().caFile().string())
            .send("PUT", world.server().baseUrl() + "/home/mall/1/2001/1", {}, {"Authorization: nobody"});
    EXPECT_EQ(r.status, 401) << r.body;
    EXPECT_EQ(Holdings(), before);
}

TEST_F(MallHandlersTest, ARewardPastTheHoldingCapIsRefusedAndItsCostIsNotTaken) {
    // 2 tomato seeds give 50 coins; the role already holds nearly the most coins a count can show.
    ASSERT_TRUE(world.server().withWorld([](qvtools::WorldDatabase& db) {
        auto set = db.prepare("UPDATE roles SET coin = ?1");
        set.bind(1, static_cast<int64_t>(HomeEventHandlers::kMaxHolding - 10));
        ASSERT_TRUE(set.run());
    }));
    const std::string before = Holdings();
    EXPECT_EQ(Reply("PUT", "/home/mall/1/2002/1", 409).value("Memo", ""), "數量已達上限");
    EXPECT_EQ(Holdings(), before);
    EXPECT_EQ(Bag(2002), 3) << "the seeds paid before the reward was refused are back";
}

TEST_F(MallHandlersTest, TheStateEntryReplacesTheContentAndAMalformedOneIsRefused) {
    Json row = {{"id", 7},
                {"item_id", 1201},
                {"count", 1},
                {"cost_item_id", 2002},
                {"cost_count", 3},
                {"item_type", "item"},
                {"cost_item_type", "item"}};
    world.server().patchState({{"mallEvents", {{"Malls", {{{"ID", "spring"}, {"List", {row}}}}}}}});
    EXPECT_EQ(Reply("GET", "/home/mall/spring", 200)["List"][0]["id"], 7);
    EXPECT_EQ(Reply("PUT", "/home/mall/spring/2002/1", 200)["cost_count"], 0);
    EXPECT_EQ(Bag(1201), 1);

    struct Case {
        const char* what;
        Json change;
    };
    for (const Case& c : {Case{"a currency as cost", {{"cost_item_id", 1048}}},
                          Case{"no cost", {{"cost_count", 0}}}, Case{"a cost of text", {{"cost_count", "3"}}},
                          Case{"an unknown reward kind", {{"item_type", "house"}}},
                          Case{"too many pets", {{"item_type", "pet"}, {"count", 11}}}}) {
        Json bad = row;
        bad.update(c.change);
        world.server().patchState({{"mallEvents", {{"Malls", {{{"ID", "spring"}, {"List", {bad}}}}}}}});
        EXPECT_EQ(Send("GET", "/home/mall/spring").status, 500) << c.what;
    }
    // A pet reward makes one record a pet: a redemption gives at most kMaxPetsGiven of them.
    Json pet = row;
    pet.update(
        {{"item_type", "pet"}, {"item_id", 101}, {"count", 2}, {"cost_item_id", 2001}, {"cost_count", 1}});
    world.server().patchState({{"mallEvents", {{"Malls", {{{"ID", "spring"}, {"List", {pet}}}}}}}});
    auto pets = [&] {
        return Json::parse(world.get("/home/pet", {"Authorization: " + token}).body)["List"].size();
    };
    const size_t petsBefore = pets();
    const std::string before = Holdings();
    EXPECT_EQ(Send("PUT", "/home/mall/spring/2001/6").status, 409) << "12 pets";
    EXPECT_EQ(Holdings(), before);
    EXPECT_EQ(Reply("PUT", "/home/mall/spring/2001/5", 200)["count"], 10);
    EXPECT_EQ(pets(), petsBefore + 10);

    Json twice = {{"Malls", {{{"ID", "spring"}, {"List", {row, row}}}}}};
    EXPECT_FALSE(MallHandlers::Valid(twice)) << "one row per cost item";
}

}  // namespace
