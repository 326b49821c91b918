// The local game server's slot machine on its world database: the symbol table from content, a spin
// that charges the price, draws one symbol per reel and pays a line of one symbol in one
// transaction, the log oldest first, and refusals that change nothing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "ParkRoleTest.h"
#include "gameserver/HomeEventHandlers.h"
#include "gameserver/SlotHandlers.h"
#include "gameserver/WorldDatabase.h"

namespace {

using Json = nlohmann::json;
using qvtools::SlotHandlers;

constexpr const char* kPath = "/home/game/slot";

// Builds a symbol in the form used both by the state's table and by the list in the reply, so
// tests can compare the two directly.
Json Symbol(int fid, int id, const char* type, int count) {
    return {{"fid", fid}, {"id", id}, {"item_type", type}, {"count", count}};
}

class SlotHandlersTest : public qvtest::ParkRoleTest {
protected:
    // A fatal failure inside StartRole only leaves that function; the macro makes it end SetUp as
    // a failure too.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartRole("dev-slot", 2500)); }
    Json Spin(int expectStatus = 200) { return Call(true, kPath, expectStatus); }
    // Counts the slot rows only, because park_wins also holds the wins of other games.
    int64_t Logged() { return world.count("SELECT COUNT(*) FROM park_wins WHERE game = 'slot'"); }
};

TEST_F(SlotHandlersTest, TheTableIsTheContentsSymbolsInSymbolOrder) {
    // Read straight from the content file, to compare with the reply once the state has no table
    // of its own.
    auto table = SlotHandlers::LoadTable(qvtools::HomeEventHandlers::ContentFile("Slot.json").string());
    ASSERT_TRUE(table) << "content/servers/Slot.json";
    // A state's table given out of order comes back in symbol order.
    world.server().patchState(
        {{"slot",
          {{"Price", 1000}, {"Symbols", {Symbol(2, 1101, "item", 1), Symbol(1, 1048, "coin", 300)}}}}});
    Json reply = Call(false, kPath, 200);
    ASSERT_EQ(reply["list"].size(), 2u);
    EXPECT_EQ(reply["list"][0], Symbol(1, 1048, "coin", 300));
    EXPECT_EQ(reply["list"][1], Symbol(2, 1101, "item", 1));
    // Without a "slot" entry in the state, the handler falls back to the table from the content
    // file.
    world.server().editState([](Json& s) { s.erase("slot"); });
    reply = Call(false, kPath, 200);
    ASSERT_EQ(reply["list"].size(), (*table)["Symbols"].size());
    for (size_t i = 0; i < reply["list"].size(); ++i) EXPECT_EQ(reply["list"][i]["fid"], i + 1);
}

TEST_F(SlotHandlersTest, ASpinChargesDrawsOneSymbolPerReelAndPaysOnlyALineOfOne) {
    // A fixed seed makes the draws the same on every run, so the checks on them cannot pass one
    // time and fail the next.
    world.server().patchState({{"randomSeed", 5}});
    std::set<int64_t> seen;
    int wins = 0;
    for (int i = 0; i < 2; ++i) {
        const int64_t before = Coins();
        Json r = Spin();
        ASSERT_EQ(r["fid"].size(), SlotHandlers::kReels);
        std::vector<int64_t> reels = r["fid"].get<std::vector<int64_t>>();
        for (int64_t f : reels) {
            EXPECT_GE(f, 1);
            EXPECT_LE(f, 7);
            seen.insert(f);
        }
        // The expected outcome is worked out from the reels in the reply, so the test holds for
        // whatever symbols the seed draws.
        const bool line = SlotHandlers::WinningSymbol(reels).has_value();
        wins += line ? 1 : 0;
        EXPECT_EQ(r["count"].get<int64_t>() != 0, line);
        // The exact balance is checked only for a spin without a prize: the price of 1000 is then
        // the sole change, whereas a silver prize would move the same balance.
        if (!line) {
            EXPECT_EQ(r["id"], 0);
            EXPECT_EQ(Coins(), before - 1000);
        }
        EXPECT_EQ(r["balance"]["coin"], Coins());
        EXPECT_EQ(r["balance"]["gCoin"], Gold());
        EXPECT_FALSE(r["time"].get<std::string>().empty());
    }
    EXPECT_GT(seen.size(), 1u);  // the reels are drawn, not fixed
    EXPECT_EQ(Logged(), 2);

    // One symbol only: every spin is a line, and its prize is paid.
    world.server().patchState({{"slot", {{"Price", 100}, {"Symbols", {Symbol(1, 1101, "item", 3)}}}}});
    // With a single symbol in the table, each reel can only show 1, so the result is known without
    // the seed.
    Json r = Spin();
    EXPECT_EQ(r["fid"], (Json{1, 1, 1}));
    EXPECT_EQ(r["id"], 1101);
    EXPECT_EQ(r["item_type"], "item");
    EXPECT_EQ(r["count"], 3);
    EXPECT_EQ(Bag(1101), 3);
    EXPECT_EQ(r["balance"]["coin"], Coins());

    // The log: every spin, oldest first, a spin without prize with count 0.
    Json log = Call(false, std::string(kPath) + "/win", 200);
    // Two spins from the loop and the one above; the newest is last, at index 2.
    ASSERT_EQ(log["list"].size(), 3u);
    EXPECT_EQ(log["list"][2]["id"], 1101);
    EXPECT_EQ(log["list"][2]["count"], 3);
    // The first entry has count 0 only if that spin lost, which is certain when neither spin of
    // the loop won.
    if (wins == 0) {
        EXPECT_EQ(log["list"][0]["count"], 0);
    }
}

TEST_F(SlotHandlersTest, ASpinShortOfSilverOrWithoutATableIsRefusedAndChangesNothing) {
    // One coin less than the price of 1000, so this tests the edge of the check.
    world.server().withWorld(
        [](qvtools::WorldDatabase& db) { db.prepare("UPDATE roles SET coin = 999").run(); });
    Json refused = Spin(409);
    EXPECT_EQ(refused["Memo"], "銀幣不足");
    EXPECT_EQ(Coins(), 999);
    EXPECT_EQ(Logged(), 0);
    // A malformed table in the state: no spin, no table, no charge.
    world.server().patchState({{"slot", {{"Price", 1}, {"Symbols", {Symbol(2, 1101, "item", 1)}}}}});
    // The only symbol has number 2, so the numbering does not start at 1. The price of 1 is well
    // within the 999 coins, which leaves the table as the reason for the refusal.
    Spin(500);
    Call(false, kPath, 500);
    EXPECT_EQ(Coins(), 999);
    EXPECT_EQ(Logged(), 0);
}

TEST_F(SlotHandlersTest, TheLogKeepsTheLastEntriesOldestFirst) {
    // The rows go straight into the database, which avoids 25 spins and gives each row a known
    // count. They all carry the same time, so the order in the log cannot come from that column.
    world.server().withWorld([](qvtools::WorldDatabase& db) {
        for (int i = 0; i < 25; ++i) {
            auto q = db.prepare(
                "INSERT INTO park_wins (role_id, game, item_id, item_type, count, time) SELECT role_id, "
                "'slot', "
                "1101, 'item', ?1, '2027-01-01 10:00:00' FROM lobby_roles");
            // Counts 1 to 25 mark the order of insertion.
            q.bind(1, static_cast<int64_t>(i + 1));
            q.run();
        }
        // The newest row belongs to another game; if the log did not filter by game, the last
        // entry would show 99.
        db.prepare(
              "INSERT INTO park_wins (role_id, game, item_id, item_type, count, time) SELECT role_id, "
              "'roulette', 1101, 'item', 99, '2027-01-01 10:00:00' FROM lobby_roles")
            .run();
    });
    Json log = Call(false, std::string(kPath) + "/win", 200);
    ASSERT_EQ(log["list"].size(), SlotHandlers::kLogEntries);
    // The last entry has count 25 and the first has 6, so the log holds 25 - 6 + 1 = 20 entries
    // and the five oldest have dropped out.
    EXPECT_EQ(log["list"][0]["count"], 6);
    EXPECT_EQ(log["list"][SlotHandlers::kLogEntries - 1]["count"], 25);
}

TEST(SlotTableTest, OnlyTablesOfSymbolsOneToNWithinThePicturesAreTaken) {
    // The price is passed as JSON rather than as a number, so that a case can also supply text.
    auto table = [](Json symbols, Json price = 1000) { return Json{{"Price", price}, {"Symbols", symbols}}; };
    Json nine = Json::array();
    // Nine symbols is the largest table accepted; the copy with a tenth shows that the limit lies
    // exactly there.
    for (int i = 1; i <= 9; ++i) nine.push_back(Symbol(i, 1101, "item", 1));
    Json ten = nine;
    ten.push_back(Symbol(10, 1101, "item", 1));
    struct Case {
        Json table;
        bool valid;
    } cases[] = {
        {table(nine), true},
        {table({Symbol(2, 1101, "item", 1), Symbol(1, 1048, "coin", 5)}), true},
        {table(ten), false},                                                       // more than the pictures
        {table(Json::array()), false},                                             // none
        {table({Symbol(1, 1101, "item", 1), Symbol(1, 1102, "item", 1)}), false},  // twice
        {table({Symbol(1, 1101, "item", 1), Symbol(3, 1102, "item", 1)}), false},  // a gap
        {table({Symbol(0, 1101, "item", 1)}), false},                              // from 0
        {table({Symbol(1, 1048, "item", 1)}), false},                              // silver as an item
        {table({Symbol(1, 1101, "item", 0)}), false},                              // no count
        {table({Symbol(1, 1101, "item", 1)}, -1), false},                          // a negative price
        {table({Symbol(1, 1101, "item", 1)}, "1000"), false},                      // a price as text
    };
    for (const Case& c : cases) EXPECT_EQ(SlotHandlers::ValidTable(c.table), c.valid) << c.table.dump();
    // The result is the symbol shown by all reels; a single reel that differs gives no value.
    EXPECT_EQ(SlotHandlers::WinningSymbol({4, 4, 4}), 4);
    EXPECT_EQ(SlotHandlers::WinningSymbol({4, 4, 5}), std::nullopt);
}

}  // namespace
