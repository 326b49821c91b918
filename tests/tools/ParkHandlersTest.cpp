// The local game server's prize wheel on its world database: the prize list from content, a spin that
// charges the price, draws by the weights and gives the prize in one transaction, the win log of the
// last five wins, and refusals that change nothing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "ParkRoleTest.h"
#include "gameserver/HomeEventHandlers.h"
#include "gameserver/ParkHandlers.h"
#include "gameserver/WorldDatabase.h"

namespace {

using Json = nlohmann::json;
using qvtools::ParkHandlers;

// GET lists the prizes and POST spins; with /win appended, GET returns the win log.
constexpr const char* kPath = "/home/game/roulette";

// Nine prizes of which only `winner` can be drawn.
Json OnlyPrize(size_t winner, const Json& prize) {
    // The filler prizes have weight 0, so the draw's outcome is fixed without controlling the
    // random number.
    Json prizes = Json::array();
    for (size_t i = 0; i < ParkHandlers::kSectors; ++i) {
        Json p = {{"id", 1101}, {"type", "item"}, {"count", 1}, {"probability", 0.0}, {"angel", 10}};
        if (i == winner) {
            // The assignment replaces the whole record, fields of the filler included, so
            // probability and angel must be set again after it. Callers therefore pass just id,
            // type and count.
            p = prize;
            p["probability"] = 1.0;
            p["angel"] = 10;
        }
        prizes.push_back(p);
    }
    return {{"Prizes", prizes}};
}

class ParkHandlersTest : public qvtest::ParkRoleTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartRole("dev-park", 700)); }
    Json Spin(int expectStatus = 200) { return Call(true, kPath, expectStatus); }
    // The update has no WHERE clause, which is enough because the fixture's world holds a single
    // role. done carries the statement's own result out of the callback, apart from whether
    // withWorld ran it.
    void SetRole(int64_t coins, int64_t gold) {
        bool done = false;
        ASSERT_TRUE(world.server().withWorld([&](qvtools::WorldDatabase& db) {
            auto u = db.prepare("UPDATE roles SET coin = ?1, gold_coin = ?2");
            u.bind(1, coins).bind(2, gold);
            done = u.run();
        }));
        ASSERT_TRUE(done);
    }
};

TEST_F(ParkHandlersTest, ThePrizeListIsTheContentsNinePrizesInSectorOrder) {
    // No luckySpin is patched into the state here, so the server answers from the content file,
    // and the same file is loaded directly to compare with it.
    auto table =
        ParkHandlers::LoadLuckySpin(qvtools::HomeEventHandlers::ContentFile("LuckySpin.json").string());
    ASSERT_TRUE(table) << "content/servers/LuckySpin.json";
    Json reply = Call(false, kPath, 200);
    ASSERT_EQ(reply["items"].size(), ParkHandlers::kSectors);
    for (size_t i = 0; i < ParkHandlers::kSectors; ++i) {
        EXPECT_EQ(reply["items"][i]["id"], (*table)["Prizes"][i]["id"]) << i;
        EXPECT_EQ(reply["items"][i]["count"], (*table)["Prizes"][i]["count"]) << i;
    }
    // A role that has not spun yet gets an empty array, not null.
    EXPECT_EQ(Call(false, std::string(kPath) + "/win", 200), Json::array());
}

TEST_F(ParkHandlersTest, ASpinChargesThePriceGivesTheDrawnPrizeAndRepliesTheBalancesAfterIt) {
    struct Case {
        Json prize;
        int64_t coins, gold, bagItem, bagCount;
    };
    // A spin costs 300 coins. Winning 100 coins gives 700 - 300 + 100 = 500 with gold still at 20;
    // winning 5 gold leaves 400 coins and makes the gold 25.
    const Case cases[] = {
        {{{"id", 1048}, {"type", "coin"}, {"count", 100}}, 700 - 300 + 100, 20, 1101, 0},
        {{{"id", 1047}, {"type", "coin"}, {"count", 5}}, 700 - 300, 25, 1101, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prize.dump());
        // The spin of the round before has changed the balances, so they are put back first.
        SetRole(700, 20);
        world.server().patchState({{"luckySpin", OnlyPrize(4, c.prize)}});
        Json reply = Spin();
        EXPECT_EQ(reply["balance"]["coin"], c.coins);
        EXPECT_EQ(reply["balance"]["gCoin"], c.gold);
        EXPECT_EQ(reply["item"]["index"], 4);
        EXPECT_EQ(reply["item"]["id"], c.prize["id"]);
        EXPECT_EQ(reply["item"]["count"], c.prize["count"]);
        // The reply's balances are compared above and the stored ones here, so a reply computed
        // apart from what was written would be noticed.
        EXPECT_EQ(Coins(), c.coins);
        EXPECT_EQ(Gold(), c.gold);
    }
    // Index 8 is the last sector, the upper edge of the draw. The role began with an empty bag, so
    // the 2 pieces found there are the prize alone.
    world.server().patchState({{"luckySpin", OnlyPrize(8, {{"id", 1201}, {"type", "item"}, {"count", 2}})}});
    Json reply = Spin();
    EXPECT_EQ(reply["item"]["index"], 8);
    EXPECT_EQ(Bag(1201), 2);
}

TEST_F(ParkHandlersTest, TheWinLogKeepsTheLastFiveWinsNewestLast) {
    // Seven spins cost 2100 coins, which the starting 700 could not pay.
    SetRole(100000, 20);
    // Each win's count is its number in the series, so the log's entries can be told apart
    // afterwards.
    for (int n = 1; n <= 7; ++n) {
        world.server().patchState(
            {{"luckySpin", OnlyPrize(0, {{"id", 1048}, {"type", "coin"}, {"count", n}})}});
        Spin();
    }
    Json log = Call(false, std::string(kPath) + "/win", 200);
    ASSERT_EQ(log.size(), ParkHandlers::kWinLogEntries);
    for (size_t i = 0; i < log.size(); ++i) {
        // Of the counts 1 to 7 the first two have dropped out, so index 0 holds 3 and index 4
        // holds 7.
        EXPECT_EQ(log[i]["count"], static_cast<int>(i) + 3) << i;
        EXPECT_EQ(log[i]["item_type"], "coin");
        // ISO 8601 on the server's clock.
        EXPECT_EQ(log[i]["time"].get<std::string>().size(), std::string("2025-01-01T00:00:00").size());
    }
}

TEST_F(ParkHandlersTest, RefusalsChangeNothing) {
    // One coin below the price of 300, the closest balance that must still be refused.
    SetRole(299, 20);
    Json refused = Spin(409);
    EXPECT_EQ(refused.value("Level", ""), "0");
    EXPECT_EQ(Coins(), 299);
    EXPECT_EQ(world.count("SELECT COUNT(*) FROM park_wins"), 0);

    // A prize the role cannot hold fails the whole spin: the price stays with the role.
    SetRole(1000, 2147483647);
    world.server().patchState({{"luckySpin", OnlyPrize(2, {{"id", 1047}, {"type", "coin"}, {"count", 1}})}});
    Spin(409);
    EXPECT_EQ(Coins(), 1000);
    EXPECT_EQ(world.count("SELECT COUNT(*) FROM park_wins"), 0);

    // A malformed table is the server's fault, and no spin is charged against it.
    world.server().patchState({{"luckySpin", {{"Prizes", Json::array()}}}});
    Call(false, kPath, 500);
    Spin(500);
    // Still the 1000 coins set before the two failing tables were tried.
    EXPECT_EQ(Coins(), 1000);

    auto anonymous = world.get(kPath);
    EXPECT_EQ(anonymous.status, 401);
}

TEST(ParkHandlersDraw, TheDrawFollowsTheWeightsAndSkipsZeroWeights) {
    Json prizes = OnlyPrize(0, {{"id", 1048}, {"type", "coin"}, {"count", 1}})["Prizes"];
    // With weights 1 and 3 the total is 4, so sector 0 owns the units from 0 up to but not
    // including 0.25, and sector 3 the rest below 1. At exactly 0.25 the draw must pass over the
    // weightless sectors 1 and 2 instead of stopping at the first of them.
    prizes[0]["probability"] = 1.0;
    prizes[3]["probability"] = 3.0;
    struct Case {
        double unit;
        size_t sector;
    };
    for (const Case& c : {Case{0.0, 0}, Case{0.2499, 0}, Case{0.25, 3}, Case{0.9999999, 3}}) {
        EXPECT_EQ(ParkHandlers::Draw(prizes, c.unit), c.sector) << c.unit;
    }
}

TEST(ParkHandlersDraw, ATableIsValidOnlyWithNinePrizesTheWheelCanShow) {
    const Json good = OnlyPrize(0, {{"id", 1048}, {"type", "coin"}, {"count", 1}});
    EXPECT_TRUE(ParkHandlers::ValidLuckySpin(good));
    Json eight = good;
    eight["Prizes"].erase(0);
    Json ten = good;
    // The added prize is one with weight 0, so the total weight stays as it was and the number of
    // prizes is what is wrong.
    ten["Prizes"].push_back(good["Prizes"][1]);
    Json silverAsItem = good;
    // 1048 is an id that is paid as coins, so its type must say so.
    silverAsItem["Prizes"][0]["type"] = "item";
    Json pet = good;
    pet["Prizes"][1]["type"] = "pet";
    Json negative = good;
    negative["Prizes"][1]["probability"] = -1.0;
    Json noWeight = good;
    // Prize 0 carried the only weight; without it the sum is 0 and there is nothing to draw from.
    noWeight["Prizes"][0]["probability"] = 0.0;
    for (const Json* bad : {&eight, &ten, &silverAsItem, &pet, &negative, &noWeight})
        EXPECT_FALSE(ParkHandlers::ValidLuckySpin(*bad)) << bad->dump();
}

}  // namespace
