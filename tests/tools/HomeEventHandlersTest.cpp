// The local game server's daily sign-in, news and exchange events on its world database: what each
// answer gives for a pinned calendar day, how signing in, re-signing and redeeming change the role's
// coins, bag and pets, and that every refusal (hostile paths and bodies included) changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "TempFolder.h"
#include "WorldTestServer.h"
#include "gameserver/HomeEventHandlers.h"
#include "gameserver/WorldDatabase.h"

namespace {

using Json = nlohmann::json;
using qvtest::WorldTestServer;
using qvtools::HomeEventHandlers;

// Loads a shipped content file through the loader that belongs to its name, so that the tests
// compare answers with content that passed the loader's checks. A failed load or an unknown name
// is reported as a test failure and gives an empty object, so an empty optional is never
// dereferenced.
Json ContentFile(const char* name) {
    std::string error;
    std::optional<Json> loaded;
    std::string file = name;
    if (file == "SignCalendar.json")
        loaded = HomeEventHandlers::LoadCalendar(HomeEventHandlers::ContentFile(name), &error);
    if (file == "News.json")
        loaded = HomeEventHandlers::LoadNews(HomeEventHandlers::ContentFile(name), &error);
    if (file == "ExchangeEvents.json")
        loaded = HomeEventHandlers::LoadExchange(HomeEventHandlers::ContentFile(name), &error);
    EXPECT_TRUE(loaded) << error;
    return loaded ? *loaded : Json::object();
}

// Fixture with a started server, a guest session and one role with known holdings. The helpers
// send the session's token and check the status themselves, so a test can call Get or Post just
// for the effect.
class HomeEventHandlersTest : public ::testing::Test {
protected:
    // The starting role has to be in the state before the role is created, since that is when the
    // holdings are handed out. The tests below count from these: 500 coins, 20 gold coins, seeds
    // 5, 3 and 1, and one pet.
    void SetUp() override {
        ASSERT_TRUE(world.started()) << world.startError();
        auto login = world.postJson("/login/guest", {{"Device", "dev-home"}});
        ASSERT_EQ(login.status, 200) << login.body;
        token = Json::parse(login.body).at("Token").get<std::string>();
        // The starting role's currencies and bag, so that every figure below is this test's own.
        world.server().patchState({{"startingRole",
                                    {{"Coin", 500},
                                     {"GCoin", 20},
                                     {"Bag",
                                      {{{"ItemType", 15}, {"ItemID", 2001}, {"Quantity", 5}},
                                       {{"ItemType", 15}, {"ItemID", 2002}, {"Quantity", 3}},
                                       {{"ItemType", 15}, {"ItemID", 2003}, {"Quantity", 1}}}},
                                     {"Pets", {{{"PetID", 101}}}},
                                     {"Team", Json::array()}}}});
        auto r = world.post("/login/create/role", R"({"RID":0,"Name":"Mira"})", {"Authorization: " + token});
        ASSERT_EQ(r.status, 200) << r.body;
    }
    // Sets the day the server takes as today. Tests change it midway to move through a month
    // without waiting.
    void Pin(const std::string& date) { world.server().patchState({{"calendarDate", date}}); }
    // A wrong status is recorded but does not stop the test, and the message carries the path and
    // the reply. A body that is not JSON is recorded too and comes back as a discarded value.
    Json Get(const std::string& path, int expectStatus = 200) {
        auto r = world.get(path, {"Authorization: " + token});
        EXPECT_EQ(r.status, expectStatus) << path << ": " << r.body;
        Json body = Json::parse(r.body, nullptr, false);
        EXPECT_FALSE(body.is_discarded()) << path;
        return body;
    }
    Json Post(const std::string& path, const std::string& body, int expectStatus = 200) {
        auto r = world.post(path, body, {"Authorization: " + token, "Content-Type: application/json"});
        EXPECT_EQ(r.status, expectStatus) << path << " " << body << ": " << r.body;
        Json reply = Json::parse(r.body, nullptr, false);
        EXPECT_FALSE(reply.is_discarded()) << path;
        return reply;
    }
    // A refusal the player can only acknowledge.
    void ExpectRefusal(const Json& reply, const std::string& path) {
        for (const char* key : {"Title", "Memo", "Err", "Code", "Level"})
            EXPECT_TRUE(reply.contains(key)) << path << " lacks " << key;
        // Level 0 sets these refusals apart from a rejected session, which answers with level 1.
        EXPECT_EQ(reply.value("Level", ""), "0") << path;
    }
    // Currencies are read through the answer the client uses, so a change that reached only the
    // table would not pass.
    Json Player() { return Get("/home/player"); }
    // The bag's count of an item (-1 when it holds no entry of it).
    int64_t Bag(int64_t item) {
        // Takes the first entry with this ID, so it does not notice duplicates; the reward test
        // counts the entries for that reason.
        Json bag = Get("/home/bag");
        for (const auto& p : bag["Props"])
            if (p["ItemID"] == item) return p["Quantity"].get<int64_t>();
        return -1;
    }
    // Everything a request could change, to show that a refused one changed nothing.
    std::string Holdings() {
        // Joins the answers into one string for comparison. The sign-in days are counted in the
        // table, because none of the three answers is about them. Keep the date the same between
        // two snapshots, and add here whatever else a request becomes able to change.
        return Player().dump() + Get("/home/bag").dump() + Get("/home/pet").dump() +
               std::to_string(world.count("SELECT COUNT(*) FROM sign_days"));
    }
    // Days count from 1 and the list from 0, so day 1 is element 0. The day must lie within the
    // pinned month.
    Json DayOf(const Json& calendar, int day) { return calendar["SignList"][static_cast<size_t>(day - 1)]; }

    WorldTestServer world;
    std::string token;
};

// ---- the calendar ----

TEST_F(HomeEventHandlersTest, TheCalendarListsEveryDayOfThePinnedMonthWithItsReward) {
    Json rewards = ContentFile("SignCalendar.json")["Rewards"];
    struct Case {
        const char* date;
        int days;
    };
    // One month of each possible length, the 29 days coming from a leap year. With nothing signed,
    // the 10th splits the list: P before it, A on it and F after it.
    for (const Case& c :
         {Case{"2025-02-10", 28}, Case{"2024-02-10", 29}, Case{"2025-04-10", 30}, Case{"2025-12-10", 31}}) {
        Pin(c.date);
        Json list = Get("/home/calendar")["SignList"];
        ASSERT_EQ(list.size(), static_cast<size_t>(c.days)) << c.date;
        for (int day = 1; day <= c.days; ++day) {
            const Json& e = list[static_cast<size_t>(day - 1)];
            EXPECT_EQ(e["Day"], day) << c.date;
            EXPECT_EQ(e["Status"], day < 10 ? "P" : day == 10 ? "A" : "F") << c.date << " day " << day;
            // Rewards are taken by day of the month, the same list for each month. February 2025
            // uses entries 0 to 27 and leaves the rest.
            const Json& r = rewards[static_cast<size_t>(day - 1)];
            EXPECT_EQ(e["ItemType"], r["ItemType"]);
            EXPECT_EQ(e["ItemID"], r["ItemID"]);
            EXPECT_EQ(e["Count"], r["Count"]);
        }
    }
}

TEST_F(HomeEventHandlersTest, SigningInTodayGivesItsRewardOnceAndTheNextDayShowsItSigned) {
    Pin("2025-03-01");  // day 1: 100 coins
    EXPECT_EQ(Get("/home/today"), Json({{"Get", 1}}));
    // 500 at the start plus 100.
    EXPECT_EQ(Player()["Coin"], 600);
    EXPECT_EQ(DayOf(Get("/home/calendar"), 1)["Status"], "D");

    // The snapshot follows the first sign-in, so it already holds that reward and shows that the
    // second attempt added nothing.
    std::string before = Holdings();
    ExpectRefusal(Get("/home/today", 409), "/home/today");
    EXPECT_EQ(Holdings(), before) << "a second sign-in gives nothing";

    Pin("2025-03-02");
    Json calendar = Get("/home/calendar");
    // A signed day reads D while it is today and Y once the date has moved on, although nothing
    // was sent in between to change it.
    EXPECT_EQ(DayOf(calendar, 1)["Status"], "Y");
    EXPECT_EQ(DayOf(calendar, 2)["Status"], "A");
    // A sign-in belongs to a full date and not to a day number, so the 1st of March does not count
    // for the 1st of April.
    Pin("2025-04-01");
    EXPECT_EQ(DayOf(Get("/home/calendar"), 1)["Status"], "A") << "a new month starts unsigned";
}

TEST_F(HomeEventHandlersTest, EachKindOfRewardGoesWhereTheClientReadsIt) {
    Json rewards = ContentFile("SignCalendar.json")["Rewards"];
    // Days of the shipped calendar: 1 coins, 2 a seed the bag holds, 3 gold coins, 4 an item it lacks,
    // 7 a pet.
    ASSERT_EQ(rewards[0], Json({{"ItemType", "coin"}, {"ItemID", 1048}, {"Count", 100}}));
    // These checks tie the figures below to the shipped file. When the calendar is edited, the
    // test stops here and not at a total that is hard to trace back.
    ASSERT_EQ(rewards[1], Json({{"ItemType", "item"}, {"ItemID", 2001}, {"Count", 2}}));
    ASSERT_EQ(rewards[2], Json({{"ItemType", "coin"}, {"ItemID", 1047}, {"Count", 5}}));
    ASSERT_EQ(rewards[3], Json({{"ItemType", "item"}, {"ItemID", 1101}, {"Count", 1}}));
    ASSERT_EQ(rewards[6], Json({{"ItemType", "pet"}, {"ItemID", 103}, {"Count", 1}}));
    // Day by day, each on its own date, so that each reward comes from an ordinary sign-in. Get
    // checks that each one answers 200.
    for (const char* date : {"2025-03-01", "2025-03-02", "2025-03-03", "2025-03-04", "2025-03-07"}) {
        Pin(date);
        Get("/home/today");
    }
    Json player = Player();
    // Coins go from 500 to 600 by day 1, and gold coins from 20 to 25 by day 3. Both are
    // currencies of the role and add no entry to the bag.
    EXPECT_EQ(player["Coin"], 600);
    EXPECT_EQ(player["GCoin"], 25);
    Json props = Get("/home/bag")["Props"];
    ASSERT_EQ(props.size(), 4u) << "one entry per item: the seed's grew, the new item's was added";
    // The seed's own entry grows from 5 to 7. The new item comes after the three entries the role
    // started with.
    EXPECT_EQ(props[0]["Quantity"], 7);
    EXPECT_EQ(props[3]["ItemID"], 1101);
    EXPECT_EQ(props[3]["Quantity"], 1);
    EXPECT_EQ(props[3]["ItemType"], "1") << "the item table's kind, as text";
    Json pets = Get("/home/pet")["List"];
    ASSERT_EQ(pets.size(), 2u);
    // The new pet takes the next number after the starting pet's 1.
    EXPECT_EQ(pets[1]["UUID"], 2);
    EXPECT_EQ(pets[1]["PetID"], 103);
    EXPECT_EQ(pets[1]["Level"], 1);
    EXPECT_EQ(pets[1]["MaxHP"], 100.0) << "the pet template's stats";
}

TEST_F(HomeEventHandlersTest, AMissedDayIsReSignedForItsPriceAndOnlyOnce) {
    Pin("2025-03-10");
    // Day 3 gives gold coins, so the price and the reward fall on different currencies and each
    // can be checked by itself.
    EXPECT_EQ(Get("/home/calendar/3"), Json({{"Get", 1}}));
    Json player = Player();
    EXPECT_EQ(player["Coin"], 500 - HomeEventHandlers::kReSignCost);
    EXPECT_EQ(player["GCoin"], 25) << "day 3's reward";
    Json calendar = Get("/home/calendar");
    EXPECT_EQ(DayOf(calendar, 3)["Status"], "Y");
    EXPECT_EQ(DayOf(calendar, 4)["Status"], "P");
    EXPECT_EQ(DayOf(calendar, 10)["Status"], "A") << "today is still to sign";

    // Today is signed before the snapshot, so the 10th is refused as a day already signed. The 3rd
    // was re-signed above, and the 11th and 31st lie ahead.
    Get("/home/today");
    std::string before = Holdings();
    for (const char* path :
         {"/home/calendar/3", "/home/calendar/10", "/home/calendar/11", "/home/calendar/31"})
        ExpectRefusal(Get(path, 409), path);
    EXPECT_EQ(Holdings(), before) << "signed, today and future days are not re-signed";
}

TEST_F(HomeEventHandlersTest, AReSignWithTooFewCoinsTakesNothing) {
    Pin("2025-03-10");
    // One coin below the price. Day 1 would bring 100 coins, but the reward must not help to pay
    // for itself, so 99 is still too few.
    world.server().withWorld(
        [](qvtools::WorldDatabase& db) { db.prepare("UPDATE roles SET coin = 99").run(); });
    std::string before = Holdings();
    ExpectRefusal(Get("/home/calendar/1", 409), "/home/calendar/1");
    EXPECT_EQ(Holdings(), before);
    world.server().withWorld(
        [](qvtools::WorldDatabase& db) { db.prepare("UPDATE roles SET coin = 100").run(); });
    Get("/home/calendar/1");
    // 100 - 100 + 100: the total is the same as before, so the 200 that Get expects is what shows
    // the re-sign went through.
    EXPECT_EQ(Player()["Coin"], 100) << "exactly the price: paid, then day 1's 100 coins given";
}

TEST_F(HomeEventHandlersTest, MalformedDaysAreRefused) {
    // February 2025 has 28 days, which makes 29 no day of the month. It gets 400 like other
    // malformed input and not the 409 of a real day that cannot be re-signed.
    Pin("2025-02-20");
    std::string before = Holdings();
    // The twenty-digit number does not fit in 64 bits, and %205 is an encoded space before the 5.
    // Signs, trailing characters and decimals are refused, not skipped.
    for (const char* day :
         {"0", "29", "32", "99999999999999999999", "-1", "5abc", "+5", "%205", "5/", "1.0"}) {
        std::string path = std::string("/home/calendar/") + day;
        ExpectRefusal(Get(path, 400), path);
    }
    EXPECT_EQ(Holdings(), before);
    Get("/home/calendar/05");  // leading zero: day 5
    EXPECT_EQ(DayOf(Get("/home/calendar"), 5)["Status"], "Y");
}

// The client's count ends at 2147483647, and 2147483600 + 100 would pass it. The reward and the
// mark for the day succeed or fail together; otherwise the player would lose the day without
// getting its coins.
TEST_F(HomeEventHandlersTest, ARewardPastTheClientsCountRangeIsRefusedWithTheSignIn) {
    Pin("2025-03-01");
    world.server().withWorld(
        [](qvtools::WorldDatabase& db) { db.prepare("UPDATE roles SET coin = 2147483600").run(); });
    std::string before = Holdings();
    Get("/home/today", 409);
    EXPECT_EQ(Holdings(), before) << "the day stays unsigned";
    EXPECT_EQ(DayOf(Get("/home/calendar"), 1)["Status"], "A");
}

TEST_F(HomeEventHandlersTest, AStateCalendarOrDateReplacesTheFileAndAMalformedOneIsAConfigurationFault) {
    Json rewards = Json::array();
    // A calendar in the state must have exactly as many entries as the file, even when the pinned
    // month is shorter.
    for (size_t i = 0; i < HomeEventHandlers::kCalendarDays; ++i)
        rewards.push_back({{"ItemType", "coin"}, {"ItemID", 1047}, {"Count", 1}});
    world.server().patchState({{"signCalendar", {{"Rewards", rewards}}}, {"calendarDate", "2025-06-15"}});
    Json list = Get("/home/calendar")["SignList"];
    // June has 30 days, which shows that the pinned date is in use, and item 1047 on day 1 shows
    // the state's rewards in place of the file's 1048.
    ASSERT_EQ(list.size(), 30u);
    EXPECT_EQ(list[0]["ItemID"], 1047);

    // A date that does not exist in the state is answered with 500, since the client did nothing
    // wrong.
    Pin("2025-02-30");
    EXPECT_EQ(Get("/home/calendar", 500).value("Err", ""), "E-000-03");
    // A valid date again, so that the next 500 can come only from the calendar, now one entry
    // short.
    Pin("2025-06-15");
    rewards.erase(rewards.begin());
    world.server().patchState({{"signCalendar", {{"Rewards", rewards}}}});
    EXPECT_EQ(Get("/home/today", 500).value("Err", ""), "E-000-03");
    // The refused sign-in left no row behind.
    EXPECT_EQ(world.count("SELECT COUNT(*) FROM sign_days"), 0);
}

TEST_F(HomeEventHandlersTest, DeletingTheRoleDeletesItsSignInDays) {
    Pin("2025-03-10");
    Get("/home/today");
    Get("/home/calendar/2");
    // One row for today and one for the re-signed 2nd.
    EXPECT_EQ(world.count("SELECT COUNT(*) FROM sign_days"), 2);
    // The database holds a single role, so the query's first value is its ID.
    int64_t role = world.count("SELECT id FROM roles");
    auto del = qvtest::CurlProbe(world.server().caFile().string())
                   .send("DELETE", world.server().baseUrl() + "/login/role/" + std::to_string(role), "",
                         {"Authorization: " + token});
    ASSERT_EQ(del.status, 200) << del.body;
    // The rows go with the role; left behind, they would refer to a role that is gone.
    EXPECT_EQ(world.count("SELECT COUNT(*) FROM sign_days"), 0);
}

// ---- news ----

TEST_F(HomeEventHandlersTest, TheNewsComesFromTheStateElseTheFile) {
    Json file = ContentFile("News.json");
    Json news = Get("/home/news");
    // Compared field by field, so the file may hold more than the answer gives.
    for (const char* key : {"Title", "NewsContent", "NewsDate", "ExcBtnState", "EventBtn"})
        EXPECT_EQ(news[key], file[key]) << key;
    EXPECT_EQ(news["ExcBtnState"], "1");
    // Eight characters, a date without dashes such as 20250301.
    EXPECT_EQ(news["NewsDate"].get<std::string>().size(), 8u);

    Json mine = {{"Title", "T"},
                 {"NewsContent", "Slots open"},
                 {"NewsDate", "20250301"},
                 {"ExcBtnState", "0"},
                 {"EventBtn", 1}};
    world.server().patchState({{"news", mine}});
    // The state's news is given back whole, with nothing mixed in from the file.
    EXPECT_EQ(Get("/home/news"), mine);
    // EventBtn has to be a number. A malformed entry is reported as a configuration fault, and the
    // file's news does not step in for it.
    world.server().patchState({{"news", {{"EventBtn", "1"}}}});
    EXPECT_EQ(Get("/home/news", 500).value("Err", ""), "E-000-03");
}

// ---- exchange events ----

TEST_F(HomeEventHandlersTest, RunningEventsAndTheirTablesComeFromTheFile) {
    Json file = ContentFile("ExchangeEvents.json");
    Json events = Get("/home/exchange")["list"];
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["id"], "1");
    EXPECT_EQ(events[1]["id"], "2");
    // The addresses are built from the IDs in the file, so an event added there is checked as well
    // once the count above is raised.
    for (const auto& event : file["Events"]) {
        std::string path = "/home/exchange/" + event["ID"].get<std::string>();
        Json table = Get(path);
        EXPECT_EQ(table["list"], event["list"]) << path;
        EXPECT_EQ(table["start_time"], event["start_time"]);
        EXPECT_EQ(table["end_time"], event["end_time"]);
    }
    // The word item is part of the redemption path and names no event. %31x decodes to 1x, which
    // must not match event 1 by its beginning.
    for (const char* path : {"/home/exchange/9", "/home/exchange/item", "/home/exchange/%31x"})
        ExpectRefusal(Get(path, 404), path);
}

TEST_F(HomeEventHandlersTest, AnEndedEventListsNoRowsAndRedeemsNothing) {
    // The day after both events end. The event can still be asked for and gives its dates, but no
    // rows.
    Pin("2100-01-01");
    EXPECT_TRUE(Get("/home/exchange")["list"].empty());
    Json table = Get("/home/exchange/1");
    // A null value counts as empty too, so the type is checked first: the client has to get a
    // list.
    EXPECT_TRUE(table["list"].is_array());
    EXPECT_TRUE(table["list"].empty());
    EXPECT_EQ(table["end_time"], "2099-12-31T23:59:59");
    std::string before = Holdings();
    ExpectRefusal(Post("/home/exchange/item/1", R"({"count":1})", 409), "ended");
    EXPECT_EQ(Holdings(), before);
    // The end is 23:59:59 on this day, so the whole day belongs to the event.
    Pin("2099-12-31");
    EXPECT_EQ(Get("/home/exchange/1")["list"].size(), 4u) << "its last day still runs";
}

TEST_F(HomeEventHandlersTest, RedeemingPaysTheCostAndGivesTheReward) {
    // Event 1 row 1: 3 seeds 2001 for one 1101; row 4: 150 coins for one 1201. Event 2 row 6: 10 gold
    // coins for pet 201.
    EXPECT_EQ(Post("/home/exchange/item/1", R"({"count":1})"), Json({{"Get", 1}}));
    // 5 - 3 = 2 seeds, and the reward starts a new entry in the bag.
    EXPECT_EQ(Bag(2001), 2);
    EXPECT_EQ(Bag(1101), 1);
    // The count multiplies both sides: 2 * 150 = 300 coins leave 500 - 300 = 200, and two items
    // arrive.
    Post("/home/exchange/item/4", R"({"count":2})");
    EXPECT_EQ(Player()["Coin"], 200);
    EXPECT_EQ(Bag(1201), 2);
    Post("/home/exchange/item/6", R"({"count":1})");
    // 20 - 10 = 10 gold coins.
    EXPECT_EQ(Player()["GCoin"], 10);
    Json pets = Get("/home/pet")["List"];
    ASSERT_EQ(pets.size(), 2u);
    EXPECT_EQ(pets[1]["PetID"], 201);
    EXPECT_EQ(pets[1]["MaxHP"], 150.0);
}

TEST_F(HomeEventHandlersTest, ASeedPaidToTheLastStaysInTheBagAtZero) {
    world.server().withWorld([](qvtools::WorldDatabase& db) {
        // Six seeds pay for exactly two redemptions of three.
        db.prepare("UPDATE lobby_bag SET quantity = 6 WHERE item_id = 2001").run();
    });
    Post("/home/exchange/item/1", R"({"count":2})");
    // The entry stays with quantity 0. Were the row removed, Bag would give -1.
    EXPECT_EQ(Bag(2001), 0);
    std::string before = Holdings();
    // An entry at zero pays for nothing.
    ExpectRefusal(Post("/home/exchange/item/1", R"({"count":1})", 409), "none left");
    EXPECT_EQ(Holdings(), before);
}

TEST_F(HomeEventHandlersTest, TooFewHeldChangesNothing) {
    struct Case {
        const char* path;
        const char* body;
    };
    // Row 3 wants 5 of seed 2003 (1 held); row 4 at 4 redemptions wants 600 coins (500 held); event 2
    // row 5 wants a sapling the bag lacks; event 2 row 6 at 3 wants 30 gold coins (20 held).
    for (const Case& c :
         {Case{"/home/exchange/item/3", R"({"count":1})"}, Case{"/home/exchange/item/4", R"({"count":4})"},
          Case{"/home/exchange/item/5", R"({"count":1})"}, Case{"/home/exchange/item/6", R"({"count":3})"}}) {
        // A new snapshot for each case, so that a case which does change something is not blamed
        // on the next one.
        std::string before = Holdings();
        ExpectRefusal(Post(c.path, c.body, 409), c.path);
        EXPECT_EQ(Holdings(), before) << c.path;
    }
    // 3 * 150 = 450 of the 500 coins, which leaves 50. One more redemption was refused above.
    Post("/home/exchange/item/4", R"({"count":3})");
    EXPECT_EQ(Player()["Coin"], 50) << "exactly enough is enough";
}

TEST_F(HomeEventHandlersTest, HostileRedemptionsAreRefused) {
    std::string before = Holdings();
    // The count must be a JSON integer in range, and these fail one way each. 18446744073709551615
    // would become -1 as a signed number, and 1e30 and the twenty-digit number fit no 64-bit
    // integer. The key is matched by case, so Count is not count.
    for (const char* body : {"", "not json", "[1]", "1", R"({"count":"1"})", R"({"count":1.5})",
                             R"({"count":0})", R"({"count":-1})", R"({"count":100})", R"({"count":1e30})",
                             R"({"count":99999999999999999999})", R"({"count":18446744073709551615})",
                             R"({"count":true})", R"({"count":null})", "{}", R"({"Count":1})"})
        ExpectRefusal(Post("/home/exchange/item/1", body, 400), body);
    // With a valid body, a path that names no row gives 404 and not 400. An event's own path can
    // be read with GET but takes no POST.
    for (const char* path : {"/home/exchange/item/9", "/home/exchange/item/abc", "/home/exchange/item/",
                             "/home/exchange/item/-1", "/home/exchange/1/item/1", "/home/exchange/1",
                             "/home/exchange/item/99999999999999999999"})
        ExpectRefusal(Post(path, R"({"count":1})", 404), path);
    EXPECT_EQ(Holdings(), before);
    // Fields the server does not know are ignored. This also shows that the refusals above were
    // due to their input, as the same row still redeems.
    Post("/home/exchange/item/1", R"({"count":1,"extra":"ignored"})");
    EXPECT_EQ(Bag(2001), 2);
}

// ---- who may ask ----

TEST_F(HomeEventHandlersTest, EveryAnswerWantsASessionAndARole) {
    // A list of the requests this group of answers takes. A new answer belongs here too, so that
    // it is checked for session and role.
    const std::pair<const char*, const char*> requests[] = {
        {"GET", "/home/calendar"},        {"GET", "/home/today"},
        {"GET", "/home/calendar/1"},      {"GET", "/home/news"},
        {"GET", "/home/exchange"},        {"GET", "/home/exchange/1"},
        {"POST", "/home/exchange/item/1"}};
    qvtest::CurlProbe probe(world.server().caFile().string());
    // Takes the whole header line, as the fixture's helpers would send the fixture's own token.
    // The POST carries a valid body, so a refusal cannot be due to its content.
    auto send = [&](const char* method, const char* path, const std::string& auth) {
        std::string body = std::string(method) == "POST" ? R"({"count":1})" : "";
        return probe.send(method, world.server().baseUrl() + path, body, {auth});
    };
    std::string before = Holdings();
    for (const auto& [method, path] : requests) {
        auto r = send(method, path, "Authorization: not-a-token");
        EXPECT_EQ(r.status, 401) << path;
        EXPECT_EQ(Json::parse(r.body, nullptr, false).value("Level", ""), "1") << path;
    }
    // The signing and redeeming requests in the list would have changed these holdings had one
    // been carried out.
    EXPECT_EQ(Holdings(), before);

    // A second guest has a valid session but has not created a role, which separates the two
    // checks: 401 for the session and 404 for the role.
    auto other = world.postJson("/login/guest", {{"Device", "dev-no-role"}});
    std::string auth = "Authorization: " + Json::parse(other.body).at("Token").get<std::string>();
    for (const auto& [method, path] : requests) {
        auto r = send(method, path, auth);
        EXPECT_EQ(r.status, 404) << path;
        EXPECT_EQ(Json::parse(r.body, nullptr, false).value("Err", ""), "E-001-03") << path;
    }
}

// ---- the content files ----

TEST(HomeEventContent, EveryRewardAndCostNamesAnEntryOfTheGamesTables) {
    // Reads the tables from the content folder without going through the server, so that the two
    // sides are compared independently.
    auto readTable = [](const char* name) {
        std::ifstream in(std::filesystem::path(QV_CONTENT_DIR) / "tables" / name);
        return Json::parse(in, nullptr, false);
    };
    std::set<int64_t> items, pets;
    Json itemTable = readTable("items.json"), petTable = readTable("pets.json");
    // The item table is an object of lists and the pet table is a plain list, hence the two
    // different loops.
    for (const auto& [list, entries] : itemTable.items())
        for (const auto& e : entries) items.insert(e["ID"].get<int64_t>());
    for (const auto& p : petTable) pets.insert(p["ID"].get<int64_t>());
    // Guards the checks below against a table that was read but holds nothing.
    ASSERT_FALSE(items.empty());
    ASSERT_FALSE(pets.empty());
    // Currencies are entries of the item table as well, so coin and item are looked up in the same
    // set and only pets in the other.
    auto known = [&](const Json& type, const Json& id) {
        return type == "pet" ? pets.count(id.get<int64_t>()) > 0 : items.count(id.get<int64_t>()) > 0;
    };
    Json calendar = ContentFile("SignCalendar.json"), exchange = ContentFile("ExchangeEvents.json");
    for (const auto& r : calendar["Rewards"]) EXPECT_TRUE(known(r["ItemType"], r["ItemID"])) << r.dump();
    // Collects what the shipped rows give and cost. The last loop then requires each kind of
    // reward and both currencies as a price, so that the file keeps exercising those paths.
    std::set<std::string> kinds;
    for (const auto& event : exchange["Events"]) {
        for (const auto& row : event["list"]) {
            EXPECT_TRUE(known(row["item_type"], row["item_id"])) << row.dump();
            EXPECT_TRUE(known(row["cost_item_type"], row["cost_item_id"])) << row.dump();
            kinds.insert(row["item_type"].get<std::string>());
            kinds.insert("cost " + std::to_string(row["cost_item_id"].get<int64_t>()));
        }
    }
    for (const char* kind : {"coin", "item", "pet", "cost 1047", "cost 1048"})
        EXPECT_TRUE(kinds.count(kind)) << kind;
}

TEST(HomeEventContent, MalformedFilesAreRefused) {
    qvtest::TempFolder folder;
    // Each call overwrites the same file, so a result must be loaded before the next write. The
    // stream is a temporary and closes at the end of its statement, before the loader opens the
    // file.
    auto write = [&](const Json& value) {
        auto file = folder.path() / "content.json";
        std::ofstream(file) << value.dump();
        return file;
    };
    Json day = {{"ItemType", "coin"}, {"ItemID", 1048}, {"Count", 1}};
    Json days = Json::array();
    for (size_t i = 0; i < HomeEventHandlers::kCalendarDays; ++i) days.push_back(day);
    // The unchanged calendar has to load, or the refusals below could have some other cause.
    EXPECT_TRUE(HomeEventHandlers::LoadCalendar(write({{"Rewards", days}})));
    // Changes one field of the sixth entry, so a check that looked at the first entry alone would
    // not pass.
    auto with = [&](const char* key, const Json& value) {
        Json changed = days;
        changed[5][key] = value;
        return Json{{"Rewards", changed}};
    };
    // A calendar of one day, an unknown kind, a coin reward whose ID is a seed's, a count of zero,
    // a count as text, and a document that is no object.
    for (const Json& bad : {Json{{"Rewards", Json::array({day})}}, with("ItemType", "gem"),
                            with("ItemID", 2001), with("Count", 0), with("Count", "1"), Json::array()})
        EXPECT_FALSE(HomeEventHandlers::LoadCalendar(write(bad))) << bad.dump();

    // A valid row that the cases below change one field at a time.
    Json row = {{"id", 1},
                {"item_id", 1101},
                {"count", 1},
                {"cost_item_id", 2001},
                {"cost_count", 3},
                {"item_type", "item"},
                {"cost_item_type", "item"}};
    // Wraps a row in a running event. The end can be replaced to try a date that does not exist.
    auto event = [&](const Json& rowValue, const char* end = "2099-12-31T23:59:59") {
        return Json{
            {"ID", "1"}, {"start_time", "2025-01-01T00:00:00"}, {"end_time", end}, {"list", {rowValue}}};
    };
    EXPECT_TRUE(HomeEventHandlers::LoadExchange(write({{"Events", {event(row)}}})));
    auto rowWith = [&](const char* key, const Json& value) {
        Json changed = row;
        changed[key] = value;
        return Json{{"Events", {event(changed)}}};
    };
    // The same event twice, a 13th month, a currency's ID under the kind item, a pet as the price,
    // an unknown kind, a price of zero, and a row ID as text.
    for (const Json& bad :
         {Json{{"Events", {event(row), event(row)}}}, Json{{"Events", {event(row, "2099-13-01T00:00:00")}}},
          rowWith("cost_item_id", 1048), rowWith("cost_item_type", "pet"), rowWith("item_type", "gem"),
          rowWith("cost_count", 0), rowWith("id", "1")})
        EXPECT_FALSE(HomeEventHandlers::LoadExchange(write(bad))) << bad.dump();
    // A redemption names only its row, so two events may not share a row ID, and no event may be
    // called like the redemption path.
    auto named = [&](const char* id, const Json& rowValue) {
        Json e = event(rowValue);
        e["ID"] = id;
        return e;
    };
    Json otherRow = row;
    otherRow["id"] = 2;
    // Two events with different rows load, so the next refusal is due to the shared row ID.
    EXPECT_TRUE(
        HomeEventHandlers::LoadExchange(write({{"Events", {named("1", row), named("2", otherRow)}}})));
    EXPECT_FALSE(HomeEventHandlers::LoadExchange(write({{"Events", {named("1", row), named("2", row)}}})));
    // The row is valid here, so the event's name alone is the reason.
    EXPECT_FALSE(HomeEventHandlers::LoadExchange(write({{"Events", {named("item", row)}}})));
}

TEST(HomeEventDates, DatesAndDaysParseStrictly) {
    // The full leap-year rule: 2024 divides by 4, 1900 is a century that does not divide by 400,
    // and 2000 is one that does.
    EXPECT_EQ(HomeEventHandlers::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(HomeEventHandlers::DaysInMonth(1900, 2), 28);
    EXPECT_EQ(HomeEventHandlers::DaysInMonth(2000, 2), 29);
    EXPECT_TRUE(HomeEventHandlers::ParseDate("2024-02-29"));
    // Refused are days and months that do not exist, a month without its leading zero, text after
    // the date, a date without dashes and an empty string.
    for (const char* bad :
         {"2025-02-29", "2025-13-01", "2025-00-10", "2025-1-01", "2025-01-01T00", "20250101", ""})
        EXPECT_FALSE(HomeEventHandlers::ParseDate(bad)) << bad;
}

}  // namespace
