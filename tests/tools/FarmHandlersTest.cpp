// The farm's answers of the local game server on its world database and its own clock: sow, water
// and harvest change a plot and the bag, the farm answer shows a grown plot ripe, and every refusal
// (malformed body, unknown plot, wrong state, no seed, unripe) changes nothing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "CurlProbe.h"
#include "WorldTestServer.h"
#include "gameserver/FarmHandlers.h"
#include "gameserver/WorldDatabase.h"

namespace {

using Json = nlohmann::json;
using qvtest::CurlProbe;
using qvtest::WorldTestServer;

// The farm clock starts here in each test and moves only when a test patches it, so growth is
// measured in exact seconds and not by how fast the machine runs.
constexpr int64_t kClock = 1'700'000'000;

// Fixture with a started server, a guest session and one role. The helpers read the token member
// at the time of the call, so a test that overwrites it changes the identity of the requests that
// follow.
class FarmHandlersTest : public ::testing::Test {
protected:
    // The order matters: the login yields the token that creating the role needs. A failed ASSERT
    // here makes gtest skip the test body, so no test runs half set up.
    void SetUp() override {
        ASSERT_TRUE(world.started()) << world.startError();
        world.server().patchState({{"farmClock", kClock}});
        auto login = world.postJson("/login/guest", {{"Device", "dev-farm"}});
        ASSERT_EQ(login.status, 200) << login.body;
        token = Json::parse(login.body).at("Token").get<std::string>();
        auto r = world.post("/login/create/role", R"({"RID":0,"Name":"Mira"})", {"Authorization: " + token});
        ASSERT_EQ(r.status, 200) << r.body;
    }
    CurlProbe::Result Put(const std::string& path, const std::string& body) {
        return CurlProbe(world.server().caFile().string())
            .send("PUT", world.server().baseUrl() + path, body, {"Authorization: " + token});
    }
    // Searches by Index because a reply may list plots in another order, as the water answer does.
    // An unknown plot gives a null value, on which ["Status"] yields null and fails the comparison
    // without throwing.
    Json Plot(int i) {
        auto r = world.get("/home/farm", {"Authorization: " + token});
        EXPECT_EQ(r.status, 200);
        const Json doc = Json::parse(r.body);
        for (const auto& c : doc["CropList"])
            if (c["Index"] == i) return c;
        return Json();
    }
    // Reads the table directly. SUM over no rows is NULL, so -1 means no entry at all, while 0 is
    // an entry that has been used up.
    int64_t Bag(int item) {
        return world.count("SELECT COALESCE(SUM(quantity), -1) FROM lobby_bag WHERE item_id = " +
                           std::to_string(item));
    }
    static std::string Body(int plot, int item) {
        return R"({"Index":[)" + std::to_string(plot) + R"(],"ItemID":)" + std::to_string(item) + "}";
    }
    void SetClock(int64_t t) { world.server().patchState({{"farmClock", t}}); }

    WorldTestServer world;
    std::string token;
};

TEST_F(FarmHandlersTest, SowWaterRipenHarvestOnTheFarmsClock) {
    // The starting coins are read and not assumed, so the check after the harvest rests on the
    // difference alone.
    const int64_t coins = world.count("SELECT coin FROM roles");
    ASSERT_EQ(Put("/home/grow", Body(3, 2001)).status, 200);
    EXPECT_EQ(Bag(2001), 4);
    EXPECT_EQ(Plot(3)["Status"], 2);
    EXPECT_EQ(Plot(3)["ItemID"], 2001);
    auto water = Put("/home/water", Body(3, 0));
    ASSERT_EQ(water.status, 200) << water.body;
    Json crops = Json::parse(water.body)["CropList"];
    ASSERT_EQ(crops.size(), 20u);
    EXPECT_EQ(crops[0]["Index"], 3) << "the watered plot first";
    EXPECT_EQ(crops[0]["Status"], 4);
    EXPECT_EQ(crops[0]["ActivitySec"], 60.0);
    // One second short: 60 - 59 leaves 1.0, and a harvest must still be refused.
    SetClock(kClock + 59);
    EXPECT_EQ(Plot(3)["ActivitySec"], 1.0);
    EXPECT_EQ(Put("/home/harvest", Body(3, 0)).status, 400) << "unripe";
    // The boundary belongs to ripe: at exactly 60 seconds the farm answer reports 7 with no
    // request needed to move the plot on.
    SetClock(kClock + 60);
    EXPECT_EQ(Plot(3)["Status"], 7);
    ASSERT_EQ(Put("/home/harvest", Body(3, 0)).status, 200);
    // The harvest brings two seeds, 4 to 6, and ten coins.
    EXPECT_EQ(Bag(2001), 6);
    EXPECT_EQ(world.count("SELECT coin FROM roles"), coins + 10);
    EXPECT_EQ(Plot(3)["Status"], 1);
}

TEST_F(FarmHandlersTest, RefusalsChangeNothing) {
    ASSERT_EQ(Put("/home/grow", Body(0, 2001)).status, 200);  // plot 0 waits for water
    struct Case {
        const char* path;
        std::string body;
    };
    const std::vector<Case> cases = {
        {"/home/grow", "not json"},
        {"/home/grow", R"({"Index":[],"ItemID":2001})"},
        {"/home/grow", R"({"Index":[1,2],"ItemID":2001})"},
        {"/home/grow", R"({"Index":["1"],"ItemID":2001})"},
        {"/home/grow", R"({"Index":[1],"ItemID":99999999999})"},
        {"/home/grow", Body(20, 2001)},  // no such plot
        {"/home/grow", Body(-1, 2001)},  // no such plot
        {"/home/grow", Body(0, 2001)},   // sown already
        {"/home/grow", Body(1, 1050)},   // no sapling in the bag
        {"/home/grow", Body(1, 1048)},   // not a seed
        {"/home/water", Body(1, 0)},     // nothing sown
        {"/home/harvest", Body(0, 0)},   // not grown
        {"/home/harvest", Body(1, 0)},   // empty
    };
    // Objects of this JSON type keep their keys sorted, so equal content dumps to equal text. The
    // clock stands still, so time left cannot differ between the two snapshots either.
    const std::string before = Json::parse(world.get("/home/farm", {"Authorization: " + token}).body).dump();
    const int64_t bag = Bag(2001), saplings = Bag(1050);
    for (const Case& c : cases) {
        auto r = Put(c.path, c.body);
        EXPECT_EQ(r.status, 400) << c.path << " " << c.body;
        // Parsing without exceptions turns a reply that is not JSON into a discarded value, which
        // fails the check below and lets the remaining cases run.
        Json error = Json::parse(r.body, nullptr, false);
        EXPECT_TRUE(error.contains("Memo") && error.contains("Level")) << r.body;
    }
    EXPECT_EQ(Json::parse(world.get("/home/farm", {"Authorization: " + token}).body).dump(), before);
    EXPECT_EQ(Bag(2001), bag);
    EXPECT_EQ(Bag(1050), saplings);
    // Without a session nothing is answered.
    token = "not-a-token";
    // Plot 1 is still empty and seeds remain, so the token alone causes this refusal.
    EXPECT_EQ(Put("/home/grow", Body(1, 2001)).status, 401);
}

TEST_F(FarmHandlersTest, ATreeGivesOneSeedAndTheBagsLimitHolds) {
    // These states are written straight into the database: one sapling to sow, a plot that is ripe
    // without having been sown, and a seed count two short of 100000.
    world.server().withWorld([](qvtools::WorldDatabase& db) {
        ASSERT_TRUE(
            db.prepare("INSERT INTO lobby_bag SELECT role_id, 40, 15, 1050, 1, 'g' FROM lobby_roles").run());
        ASSERT_TRUE(db.prepare("UPDATE lobby_plots SET item_id = 2001, status = 7 WHERE plot = 2").run());
        ASSERT_TRUE(db.prepare("UPDATE lobby_bag SET quantity = 99998 WHERE item_id = 2001").run());
    });
    ASSERT_EQ(Put("/home/grow", Body(1, 1050)).status, 200);
    ASSERT_EQ(Put("/home/water", Body(1, 0)).status, 200);
    SetClock(kClock + 600);
    ASSERT_EQ(Put("/home/harvest", Body(1, 0)).status, 200);
    // Sowing took the one sapling and the harvest gave one back: 1 - 1 + 1.
    EXPECT_EQ(Bag(1050), 1);
    EXPECT_EQ(Put("/home/harvest", Body(2, 0)).status, 400) << "99,998 + 2 is over the bag's limit";
    // The plot stays ripe, so a full bag does not cost the player the crop.
    EXPECT_EQ(Plot(2)["Status"], 7);
}

}  // namespace
