/*
 * Gives the park game tests a logged-in role and reads its holdings straight from the database.
 * StartRole must come first, since Call sends the token it stores. The balance and bag queries
 * name no role, so they hold only while the world has a single one.
 */
#include "ParkRoleTest.h"

namespace qvtest {

using Json = nlohmann::json;

void ParkRoleTest::StartRole(const std::string& device, int64_t coins) {
    ASSERT_TRUE(world.started()) << world.startError();
    auto login = world.postJson("/login/guest", {{"Device", device}});
    ASSERT_EQ(login.status, 200) << login.body;
    token = Json::parse(login.body).at("Token").get<std::string>();
    // Patched before the role is created, because creation reads startingRole.
    world.server().patchState({{"startingRole",
                                {{"Coin", coins},
                                 {"GCoin", 20},
                                 {"Bag", Json::array()},
                                 {"Pets", Json::array()},
                                 {"Team", Json::array()}}}});
    auto r = world.post("/login/create/role", R"({"RID":0,"Name":"Mira"})", {"Authorization: " + token});
    ASSERT_EQ(r.status, 200) << r.body;
}

Json ParkRoleTest::Call(bool post, const std::string& path, int expectStatus) {
    auto r = post ? world.post(path, "", {"Authorization: " + token})
                  : world.get(path, {"Authorization: " + token});
    EXPECT_EQ(r.status, expectStatus) << path << ": " << r.body;
    Json body = Json::parse(r.body, nullptr, false);
    EXPECT_FALSE(body.is_discarded()) << r.body;
    return body;
}

int64_t ParkRoleTest::Coins() { return world.count("SELECT coin FROM roles"); }

int64_t ParkRoleTest::Gold() { return world.count("SELECT gold_coin FROM roles"); }

int64_t ParkRoleTest::Bag(int64_t item) {
    // SUM over no rows is NULL, which COALESCE turns into 0 for an item the bag lacks.
    return world.count("SELECT COALESCE(SUM(quantity), 0) FROM lobby_bag WHERE item_id = " +
                       std::to_string(item));
}

}  // namespace qvtest
