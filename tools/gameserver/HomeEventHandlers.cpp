/*
 * Serves a role's monthly sign-in, the news and the timed exchange events, and lets other code
 * give, count and spend holdings. Install reads the content files and tables at start and
 * registers one handler per route, which finds the role and then runs one answer function. An
 * answer picks its content with Chosen, where a state entry goes before the file. Sign-in and
 * events take their time from Today and NowText. What is given or taken goes through Held, Take
 * and Give on the world database. Answers read content fields without checks, so content has to
 * pass its validator first.
 */
#include "gameserver/HomeEventHandlers.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>

#include "engine/platform/Log.h"
#include "gameserver/ContentFile.h"
#include "gameserver/HandlerBasics.h"
#include "gameserver/LobbyHandlers.h"
#include "gameserver/LocalGameServer.h"
#include "gameserver/WorldAccounts.h"
#include "gameserver/WorldDatabase.h"

namespace qvtools {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;
using Step = WorldDatabase::Statement::Step;
using HandlerBasics::Failed;
using HandlerBasics::Integer;
using HandlerBasics::Member;
using HandlerBasics::Misconfigured;
using HandlerBasics::Refused;
using HandlerBasics::Text;
using H = HomeEventHandlers;

constexpr size_t kMaxTableBytes = 1u << 20;
constexpr int64_t kBagKindItems = 1;  // ItemType Items, for IDs the item table lacks

// The defaults are also the stats of a pet whose ID the table lacks. In a table row, a stat that
// is missing or out of range keeps its default while the others are still used.
struct PetTemplate {
    int64_t level = 1;
    int64_t maxHp = 100;
    int64_t atk = 10;
    int64_t speed = 10;
};

// What the game's tables say of reward IDs: the bag kind of an item, a pet template's stats.
struct Tables {
    std::map<int64_t, int64_t> itemKinds;
    std::map<int64_t, PetTemplate> pets;
};

// The content files as read at start; a state entry takes a file's place per request.
struct Content {
    std::optional<Json> calendar;
    std::optional<Json> news;
    std::optional<Json> exchange;
    Tables tables;
};

// Decides where a holding is stored: these two IDs are columns of the roles table, any other ID is
// an entry of lobby_bag. Held, Take and Give all branch on it, so a further currency needs a
// column and a statement in each of them.
bool IsCurrency(int64_t id) { return id == H::kGoldCoinItemId || id == H::kCoinItemId; }

// A reward names what it gives by kind: "coin" a currency, "item" a bag item, "pet" a pet template.
bool ValidReward(const std::string& type, int64_t id, int64_t count) {
    if (type == "coin") return IsCurrency(id);
    if (type == "item") return true;
    // Each pet becomes a row of its own in AddPets, hence a bound of its own. It holds for one
    // reward entry; Redeem multiplies the entry by the count asked for.
    if (type == "pet") return count <= H::kMaxPetReward;
    return false;
}

bool ValidCalendar(const Json& calendar) {
    const Json* rewards = Member(calendar, "Rewards");
    // Calendar and SignDay index the list by day - 1 without a bounds check, so it must have
    // exactly kCalendarDays entries. A shorter month leaves the last ones unused.
    if (!rewards || !rewards->is_array() || rewards->size() != H::kCalendarDays) return false;
    for (const auto& r : *rewards) {
        auto type = Text(r, "ItemType", 8);
        auto id = Integer(r, "ItemID", 0, INT32_MAX);
        auto count = Integer(r, "Count", 1, H::kMaxRewardCount);
        if (!type || !id || !count || !ValidReward(*type, *id, *count)) return false;
    }
    return true;
}

bool ValidNews(const Json& news) {
    if (!news.is_object()) return false;
    // News copies these keys with the const operator[], which is undefined for a missing key, so
    // it relies on these four and EventBtn being present.
    for (const char* key : {"Title", "NewsContent", "NewsDate", "ExcBtnState"})
        if (!Text(news, key, H::kMaxNewsTextBytes)) return false;
    return Integer(news, "EventBtn", INT32_MIN, INT32_MAX).has_value();
}

// "YYYY-MM-DDTHH:MM:SS", so that times compare as texts.
bool ValidTime(const std::string& t) {
    // A 'd' stands for a digit, and each other character has to match exactly. The length is
    // compared first, so one index fits both texts.
    static constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:dd";
    if (t.size() != kShape.size()) return false;
    for (size_t i = 0; i < t.size(); ++i) {
        bool digit = t[i] >= '0' && t[i] <= '9';
        if (kShape[i] == 'd' ? !digit : t[i] != kShape[i]) return false;
    }
    // The shape alone lets 2023-02-30 through; ParseDate turns it down because that month has 28
    // days.
    return H::ParseDate(std::string_view(t).substr(0, 10)).has_value();
}

bool ValidRow(const Json& row) {
    auto type = Text(row, "item_type", 8);
    auto costType = Text(row, "cost_item_type", 8);
    auto item = Integer(row, "item_id", 0, INT32_MAX);
    auto count = Integer(row, "count", 1, H::kMaxRewardCount);
    auto cost = Integer(row, "cost_item_id", 0, INT32_MAX);
    if (!Integer(row, "id", 0, 999'999'999) || !type || !costType || !item || !count || !cost ||
        !Integer(row, "cost_count", 1, H::kMaxCostCount))
        return false;
    // A pet cannot be paid; a currency is paid as "coin", anything else from the bag.
    if (*costType != (IsCurrency(*cost) ? "coin" : "item")) return false;
    return ValidReward(*type, *item, *count);
}

bool ValidExchange(const Json& exchange) {
    const Json* events = Member(exchange, "Events");
    if (!events || !events->is_array() || events->size() > H::kMaxEvents) return false;
    std::set<std::string> ids;
    std::set<int64_t> rows;
    for (const auto& e : *events) {
        auto id = Text(e, "ID", H::kMaxEventIdBytes);
        auto start = Text(e, "start_time", 32);
        auto end = Text(e, "end_time", 32);
        const Json* list = Member(e, "list");
        // The checks run from left to right, so *id is read only once it is known to exist, and
        // the insert fails on a duplicate ID. "item" is reserved because redemption paths use that
        // word in the place of an event's ID.
        if (!id || id->empty() || *id == "item" || !ids.insert(*id).second || !start || !end ||
            !ValidTime(*start) || !ValidTime(*end) || !list || !list->is_array() ||
            list->size() > H::kMaxExchangeRows)
            return false;
        // A redemption names its row alone, so row IDs are unique across all events.
        for (const auto& row : *list)
            if (!ValidRow(row) || !rows.insert(row["id"].get<int64_t>()).second) return false;
    }
    return true;
}

template <bool (*Valid)(const Json&)>
std::optional<Json> Load(const std::filesystem::path& file, std::string* error) {
    auto value = ContentFile::Read(file, H::kMaxContentBytes, error);
    if (!value) return std::nullopt;
    if (!Valid(*value)) {
        if (error) *error = file.string() + " is malformed";
        return std::nullopt;
    }
    return value;
}

// The state's entry when there is one (null when it is malformed), else the file's.
const Json* Chosen(const Json& state, const char* key, const std::optional<Json>& file,
                   bool (*valid)(const Json&)) {
    // A malformed entry does not fall back to the file, so a mistake in a state shows as a refusal
    // and is not hidden by the file's content. The returned pointer leads into state or file and
    // holds only while that is unchanged.
    auto entry = state.find(key);
    if (entry != state.end()) return valid(*entry) ? &*entry : nullptr;
    return file ? &*file : nullptr;
}

// Kinds a bag entry gets, by the item table's list.
Tables LoadTables() {
    Tables tables;
    std::string error;
    static const std::pair<const char*, int64_t> kKinds[] = {
        {"Items", 1},        {"Currencies", 4}, {"EnergyTanks", 27}, {"Packages", 30},
        {"DailyRewards", 1}, {"Crops", 16},     {"Seeds", 15}};
    auto dir = std::filesystem::path(QV_CONTENT_DIR) / "tables";
    if (auto items = ContentFile::Read(dir / "items.json", kMaxTableBytes, &error)) {
        // emplace keeps the first kind an ID gets, so the order of kKinds decides: an ID in both
        // Items and Seeds stays 1 and does not become 15.
        for (const auto& [list, kind] : kKinds) {
            const Json* entries = Member(*items, list);
            if (!entries || !entries->is_array()) continue;
            for (const auto& e : *entries)
                if (auto id = Integer(e, "ID", 0, INT32_MAX)) tables.itemKinds.emplace(*id, kind);
        }
    } else {
        engine::Log::Warning("local game server: reward items go to the bag as plain items: " + error);
    }
    if (auto pets = ContentFile::Read(dir / "pets.json", kMaxTableBytes, &error); pets && pets->is_array()) {
        for (const auto& p : *pets) {
            auto id = Integer(p, "ID", 0, INT32_MAX);
            if (!id) continue;
            PetTemplate t;
            t.level = Integer(p, "Level", 1, 1000).value_or(t.level);
            t.maxHp = Integer(p, "Max_HP", 1, INT32_MAX).value_or(t.maxHp);
            t.atk = Integer(p, "ATK", 0, INT32_MAX).value_or(t.atk);
            t.speed = Integer(p, "SPD", 0, INT32_MAX).value_or(t.speed);
            // Here too the first row wins when an ID appears twice.
            tables.pets.emplace(*id, t);
        }
    } else {
        engine::Log::Warning("local game server: reward pets get default stats: " + error);
    }
    return tables;
}

// ---- the server's calendar ----

// The pinned day, or the system clock's (UTC); none when the pin is no date.
std::optional<H::Date> Today(const Json& state) {
    auto pin = state.find("calendarDate");
    if (pin != state.end()) return pin->is_string() ? H::ParseDate(pin->get<std::string>()) : std::nullopt;
    // Cutting the clock to whole days makes the date change at midnight UTC, whatever the
    // machine's time zone.
    auto days = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    std::chrono::year_month_day ymd(days);
    return H::Date{static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                   static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

// The moment events are judged at: the start of a pinned day, else the clock's.
std::string NowText(const Json& state, const H::Date& today) {
    // With a pinned day, an event that starts at 10:00 on that day does not run yet, while one
    // that ends at 00:00:00 on it still does.
    if (state.contains("calendarDate")) {
        char text[32];
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT00:00:00", today.year, today.month, today.day);
        return text;
    }
    return WorldAccounts::Now();
}

// Year and month as one number: March 2024 is 202403. It fills the month column of sign_days and
// keeps the same month of different years apart.
int64_t MonthKey(const H::Date& d) { return int64_t{d.year} * 100 + d.month; }

// ---- holdings ----

// What the role holds of an item: a currency's balance, else the count of its first bag entry (in
// bag order, the entry the client judges by); none when a statement failed.
std::optional<int64_t> Held(WorldDatabase& world, int64_t role, int64_t item) {
    WorldDatabase::Statement q;
    if (IsCurrency(item)) {
        q = world.prepare(item == H::kCoinItemId ? "SELECT coin FROM roles WHERE id = ?1"
                                                 : "SELECT gold_coin FROM roles WHERE id = ?1");
        q.bind(1, role);
    } else {
        q = world.prepare(
            "SELECT quantity FROM lobby_bag WHERE role_id = ?1 AND item_id = ?2 ORDER BY slot LIMIT 1");
        q.bind(1, role).bind(2, item);
    }
    Step s = q.step();
    if (s == Step::Row) return q.integer(0);
    // An item the bag lacks counts as 0. A currency is a column of the role's own row, so no row
    // there means no such role, which gives none.
    if (s == Step::Done && !IsCurrency(item)) return 0;
    return std::nullopt;
}

// Takes `n` of an item the caller has checked the role holds. A bag entry that reaches 0 is kept,
// as the seed bag shows an emptied seed until it is used up for good.
bool Take(WorldDatabase& world, int64_t role, int64_t item, int64_t n) {
    // The updates do not look at the balance, so the caller's check is what keeps a holding from
    // going below 0. The bag branch picks the lowest slot just as Held does; otherwise the amount
    // checked and the amount lowered could belong to different entries.
    WorldDatabase::Statement u;
    if (IsCurrency(item)) {
        u = world.prepare(item == H::kCoinItemId
                              ? "UPDATE roles SET coin = coin - ?1 WHERE id = ?2"
                              : "UPDATE roles SET gold_coin = gold_coin - ?1 WHERE id = ?2");
        u.bind(1, n).bind(2, role);
    } else {
        u = world.prepare(
            "UPDATE lobby_bag SET quantity = quantity - ?1 WHERE role_id = ?2 AND slot ="
            " (SELECT slot FROM lobby_bag WHERE role_id = ?2 AND item_id = ?3 ORDER BY slot LIMIT 1)");
        u.bind(1, n).bind(2, role).bind(3, item);
    }
    // An UPDATE that matches no row still runs without an error, so the number of changed rows is
    // what shows that something was taken.
    return u.run() && world.changes() == 1;
}

// Inserts one row per pet and stops at the first failure. The uuid counts up within a role, and
// each insert sees the ones before it: with 7 as the highest, two pets get 8 and 9, and a role's
// first pet gets 1.
bool AddPets(WorldDatabase& world, int64_t role, int64_t petId, int64_t n, const Tables& tables) {
    PetTemplate t;
    if (auto found = tables.pets.find(petId); found != tables.pets.end()) t = found->second;
    std::string gained = WorldAccounts::Now();
    for (int64_t i = 0; i < n; ++i) {
        auto pet = world.prepare(
            "INSERT INTO lobby_pets (role_id, uuid, pet_id, level, max_hp, atk, speed, gain_time)"
            " VALUES (?1, (SELECT COALESCE(MAX(uuid), 0) + 1 FROM lobby_pets WHERE role_id = ?1),"
            " ?2, ?3, ?4, ?5, ?6, ?7)");
        pet.bind(1, role).bind(2, petId).bind(3, t.level).bind(4, t.maxHp).bind(5, t.atk);
        pet.bind(6, t.speed).bind(7, gained);
        if (!pet.run()) return false;
    }
    return true;
}

// Gives `n` of a reward: a currency to the role's balance, an item to its first bag entry of that ID
// (a new entry at the end when it has none), a pet as that many new pets. None on success, else the
// refusal: a count past kMaxHolding is refused, a failed statement fails.
std::optional<ScriptedReply> Give(WorldDatabase& world, int64_t role, const std::string& type, int64_t id,
                                  int64_t n, const Tables& tables) {
    // Pets have no balance, so the kMaxHolding check below is not made for them.
    if (type == "pet") {
        if (!AddPets(world, role, id, n, tables)) return Failed("pet not added");
        return std::nullopt;
    }
    // From here on the ID decides and not the type: an "item" reward with a currency's ID is added
    // to the balance just like a "coin" one.
    auto held = Held(world, role, id);
    if (!held) return Failed("holding not read");
    // Written as a subtraction so that the sum of held and n is never formed and cannot overflow.
    // With a limit of, say, 100 and 95 held, 5 more fit and 6 are refused.
    if (n > H::kMaxHolding - *held) return Refused(409, "數量已達上限");
    WorldDatabase::Statement u;
    if (IsCurrency(id)) {
        u = world.prepare(id == H::kCoinItemId ? "UPDATE roles SET coin = coin + ?1 WHERE id = ?2"
                                               : "UPDATE roles SET gold_coin = gold_coin + ?1 WHERE id = ?2");
        u.bind(1, n).bind(2, role);
    } else {
        // Held gives 0 both for an emptied entry and for a missing one, so this asks for the entry
        // itself. An emptied entry is filled again and keeps its slot and gain time.
        auto has = world.prepare("SELECT 1 FROM lobby_bag WHERE role_id = ?1 AND item_id = ?2");
        has.bind(1, role).bind(2, id);
        Step s = has.step();
        if (s == Step::Error) return Failed("bag not read");
        if (s == Step::Row) {
            u = world.prepare(
                "UPDATE lobby_bag SET quantity = quantity + ?1 WHERE role_id = ?2 AND slot ="
                " (SELECT slot FROM lobby_bag WHERE role_id = ?2 AND item_id = ?3 ORDER BY slot LIMIT 1)");
            u.bind(1, n).bind(2, role).bind(3, id);
        } else {
            auto kind = tables.itemKinds.find(id);
            // The new slot is one past the highest. The -1 stands in for the missing maximum of an
            // empty bag, so the first entry gets slot 0.
            u = world.prepare(
                "INSERT INTO lobby_bag (role_id, slot, item_type, item_id, quantity, gain_time) VALUES (?1,"
                " (SELECT COALESCE(MAX(slot), -1) + 1 FROM lobby_bag WHERE role_id = ?1), ?2, ?3, ?4, ?5)");
            u.bind(1, role)
                .bind(2, kind == tables.itemKinds.end() ? kBagKindItems : kind->second)
                .bind(3, id)
                .bind(4, n)
                .bind(5, WorldAccounts::Now());
        }
    }
    if (!u.run()) return Failed("reward not added");
    return std::nullopt;
}

// An exchange row's ID in a path: decimal digits only.
std::optional<int64_t> ParseRowId(std::string_view text) {
    // The length is checked before any digit is added up, which bounds v. Leading zeros are
    // accepted within that length, so "012" and "12" name the same row.
    if (text.empty() || text.size() > H::kMaxRowIdDigits) return std::nullopt;
    int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

// The success reply shared by sign-ins and redemptions; it does not tell what was given.
ScriptedReply Got() { return ScriptedReply::Json(200, OrderedJson{{"Get", 1}}); }

// ---- sign-in ----

struct SignContext {
    H::Date today;
    const Json* rewards = nullptr;  // kCalendarDays entries
};

// The common start of the three sign-in answers. refusal is filled whenever none is returned, so
// the caller can return it at once. The rewards pointer leads into state or content, so the result
// must not outlive the request.
std::optional<SignContext> SignSetup(const Json& state, const Content& content, ScriptedReply& refusal) {
    auto today = Today(state);
    if (!today) {
        refusal = Misconfigured("calendarDate is not a YYYY-MM-DD date");
        return std::nullopt;
    }
    const Json* calendar = Chosen(state, "signCalendar", content.calendar, ValidCalendar);
    if (!calendar) {
        refusal = Misconfigured("no sign-in calendar");
        return std::nullopt;
    }
    return SignContext{*today, &(*calendar)["Rewards"]};
}

// Whether the role signed this day of this month in; none when the look-up failed.
std::optional<bool> Signed(WorldDatabase& world, int64_t role, const H::Date& month, int day) {
    auto q = world.prepare("SELECT 1 FROM sign_days WHERE role_id = ?1 AND month = ?2 AND day = ?3");
    q.bind(1, role).bind(2, MonthKey(month)).bind(3, int64_t{day});
    Step s = q.step();
    // A failed look-up must not read as "not signed", or the callers would go on to give the
    // reward.
    if (s == Step::Error) return std::nullopt;
    return s == Step::Row;
}

// Marks the day signed and gives its reward.
std::optional<ScriptedReply> SignDay(WorldDatabase& world, int64_t role, const SignContext& ctx, int day,
                                     const Tables& tables) {
    // Whether the day may be signed is not checked here; SignToday and ReSign do that before they
    // call.
    auto mark = world.prepare("INSERT INTO sign_days (role_id, month, day) VALUES (?1, ?2, ?3)");
    mark.bind(1, role).bind(2, MonthKey(ctx.today)).bind(3, int64_t{day});
    if (!mark.run()) return Failed("sign-in not kept");
    // Days count from 1 and the list from 0, so day 1 takes entry 0. The fields can be read
    // without checks because the calendar has passed ValidCalendar.
    const Json& r = (*ctx.rewards)[static_cast<size_t>(day - 1)];
    return Give(world, role, r["ItemType"].get<std::string>(), r["ItemID"].get<int64_t>(),
                r["Count"].get<int64_t>(), tables);
}

ScriptedReply Calendar(const RecordedRequest&, Json& state, WorldDatabase& world, int64_t role,
                       const Content& content) {
    ScriptedReply refusal;
    auto ctx = SignSetup(state, content, refusal);
    if (!ctx) return refusal;
    std::set<int64_t> signedDays;
    auto q = world.prepare("SELECT day FROM sign_days WHERE role_id = ?1 AND month = ?2");
    q.bind(1, role).bind(2, MonthKey(ctx->today));
    // The loop ends on an error as well as at the last row, so s is looked at afterwards; a
    // half-read set would show signed days as unsigned.
    Step s;
    while ((s = q.step()) == Step::Row) signedDays.insert(q.integer(0));
    if (s != Step::Done) return Failed("sign-in days not read");
    OrderedJson list = OrderedJson::array();
    // Only the days the month has are listed: 29 in February 2024, 28 in February 2023.
    int days = H::DaysInMonth(ctx->today.year, ctx->today.month);
    for (int day = 1; day <= days; ++day) {
        const Json& r = (*ctx->rewards)[static_cast<size_t>(day - 1)];
        bool done = signedDays.count(day) > 0;
        // Today is D when signed and A when not, an earlier day Y or P, a later one F. With today
        // the 10th and days 3 and 10 signed, day 3 is Y, 4 is P, 10 is D and 11 is F.
        const char* status = day == ctx->today.day  ? (done ? "D" : "A")
                             : day < ctx->today.day ? (done ? "Y" : "P")
                                                    : "F";
        OrderedJson entry;
        entry["Day"] = day;
        entry["ItemType"] = r["ItemType"];
        entry["ItemID"] = r["ItemID"];
        entry["Count"] = r["Count"];
        entry["Status"] = status;
        list.push_back(std::move(entry));
    }
    return ScriptedReply::Json(200, OrderedJson{{"SignList", std::move(list)}});
}

ScriptedReply SignToday(const RecordedRequest&, Json& state, WorldDatabase& world, int64_t role,
                        const Content& content) {
    ScriptedReply refusal;
    auto ctx = SignSetup(state, content, refusal);
    if (!ctx) return refusal;
    // This GET changes the world, so a repeated request on the same day has to be caught here; it
    // gets the 409 and no second reward.
    auto done = Signed(world, role, ctx->today, ctx->today.day);
    if (!done) return Failed("sign-in days not read");
    if (*done) return Refused(409, "今天已經簽到過了");
    if (auto failed = SignDay(world, role, *ctx, ctx->today.day, content.tables)) return *failed;
    return Got();
}

ScriptedReply ReSign(const RecordedRequest& req, Json& state, WorldDatabase& world, int64_t role,
                     const Content& content) {
    static constexpr std::string_view kPrefix = "/home/calendar/";
    ScriptedReply refusal;
    auto ctx = SignSetup(state, content, refusal);
    if (!ctx) return refusal;
    // The rest of a path such as "/home/calendar/5" is the day. substr throws when the path is
    // shorter than the prefix, so this function depends on being reached through its route in
    // Install.
    auto day = H::ParseDay(std::string_view(req.path).substr(kPrefix.size()));
    if (!day || *day > H::DaysInMonth(ctx->today.year, ctx->today.month))
        return Refused(400, "a day of this month expected");
    // Today is left to SignToday, which costs nothing. On the 10th, days 1 to 9 can be signed
    // here.
    if (*day >= ctx->today.day) return Refused(409, "這一天不能補簽");
    auto done = Signed(world, role, ctx->today, *day);
    if (!done) return Failed("sign-in days not read");
    if (*done) return Refused(409, "這一天已經簽到過了");
    auto coins = Held(world, role, H::kCoinItemId);
    if (!coins) return Failed("coins not read");
    if (*coins < H::kReSignCost) return Refused(409, "銀幣不足");
    // The fee is taken before the reward is given, so a reward in the same currency is measured
    // against kMaxHolding with the fee already gone.
    if (!Take(world, role, H::kCoinItemId, H::kReSignCost)) return Failed("coins not taken");
    if (auto failed = SignDay(world, role, *ctx, *day, content.tables)) return *failed;
    return Got();
}

// ---- news ----

ScriptedReply News(const RecordedRequest&, Json& state, WorldDatabase&, int64_t, const Content& content) {
    const Json* news = Chosen(state, "news", content.news, ValidNews);
    if (!news) return Misconfigured("no news");
    OrderedJson reply;
    // Just these five keys are sent, in this order, which OrderedJson keeps; whatever else the
    // entry holds does not reach the client.
    for (const char* key : {"Title", "NewsContent", "NewsDate", "ExcBtnState", "EventBtn"})
        reply[key] = (*news)[key];
    return ScriptedReply::Json(200, reply);
}

// ---- exchange events ----

const Json* Events(const Json& state, const Content& content) {
    const Json* exchange = Chosen(state, "exchangeEvents", content.exchange, ValidExchange);
    return exchange ? &(*exchange)["Events"] : nullptr;
}

// Event IDs are unique after ValidExchange, so the first match is the only one.
const Json* FindEvent(const Json& events, std::string_view id) {
    for (const auto& e : events)
        if (e["ID"].get_ref<const std::string&>() == id) return &e;
    return nullptr;
}

// Both ends count as running. The texts put the larger units first, so string order is time order:
// "2024-05-09T23:59:59" comes before "2024-05-10T00:00:00". This needs now to have the same shape.
bool Running(const Json& event, const std::string& now) {
    return event["start_time"].get_ref<const std::string&>() <= now &&
           now <= event["end_time"].get_ref<const std::string&>();
}

// now is taken once per request, so a list of events is judged at a single moment. events leads
// into state or content and must not outlive them.
struct EventContext {
    const Json* events = nullptr;
    std::string now;
};

std::optional<EventContext> EventSetup(const Json& state, const Content& content, ScriptedReply& refusal) {
    auto today = Today(state);
    if (!today) {
        refusal = Misconfigured("calendarDate is not a YYYY-MM-DD date");
        return std::nullopt;
    }
    const Json* events = Events(state, content);
    if (!events) {
        refusal = Misconfigured("no exchange events");
        return std::nullopt;
    }
    return EventContext{events, NowText(state, *today)};
}

ScriptedReply EventList(const RecordedRequest&, Json& state, WorldDatabase&, int64_t,
                        const Content& content) {
    ScriptedReply refusal;
    auto ctx = EventSetup(state, content, refusal);
    if (!ctx) return refusal;
    OrderedJson list = OrderedJson::array();
    for (const auto& e : *ctx->events) {
        // Events that are over or have not begun are left out; the others keep the order of the
        // content.
        if (!Running(e, ctx->now)) continue;
        list.push_back(
            OrderedJson{{"id", e["ID"]}, {"start_time", e["start_time"]}, {"end_time", e["end_time"]}});
    }
    return ScriptedReply::Json(200, OrderedJson{{"list", std::move(list)}});
}

constexpr std::string_view kExchangePrefix = "/home/exchange/";

ScriptedReply EventTable(const RecordedRequest& req, Json& state, WorldDatabase&, int64_t,
                         const Content& content) {
    ScriptedReply refusal;
    auto ctx = EventSetup(state, content, refusal);
    if (!ctx) return refusal;
    const Json* event = FindEvent(*ctx->events, std::string_view(req.path).substr(kExchangePrefix.size()));
    if (!event) return Refused(404, "沒有這個活動");
    OrderedJson list = OrderedJson::array();
    // A known event that is not running still answers 200 with its times, but with an empty list;
    // the 404 is for unknown IDs.
    if (Running(*event, ctx->now)) {
        for (const auto& row : (*event)["list"]) {
            OrderedJson r;
            for (const char* key :
                 {"id", "item_id", "count", "cost_item_id", "cost_count", "item_type", "cost_item_type"})
                r[key] = row[key];
            list.push_back(std::move(r));
        }
    }
    OrderedJson reply;
    reply["list"] = std::move(list);
    reply["start_time"] = (*event)["start_time"];
    reply["end_time"] = (*event)["end_time"];
    return ScriptedReply::Json(200, reply);
}

ScriptedReply Redeem(const RecordedRequest& req, Json& state, WorldDatabase& world, int64_t role,
                     const Content& content) {
    static constexpr std::string_view kItem = "item/";
    ScriptedReply refusal;
    auto ctx = EventSetup(state, content, refusal);
    if (!ctx) return refusal;
    std::string_view rest = std::string_view(req.path).substr(kExchangePrefix.size());
    // Behind the prefix the path reads "item/12", which names row 12. Any other form gets the same
    // 404 as a row that does not exist.
    if (rest.substr(0, kItem.size()) != kItem) return Refused(404, "沒有這個兌換項目");
    auto rowId = ParseRowId(rest.substr(kItem.size()));
    const Json* event = nullptr;
    const Json* row = nullptr;
    // All events are searched, running or not, so a row of an ended event gets the 409 below and
    // not a 404. Row IDs are unique, so going on after a match cannot replace it.
    if (rowId)
        for (const auto& e : *ctx->events)
            for (const auto& r : e["list"])
                if (r["id"].get<int64_t>() == *rowId) {
                    event = &e;
                    row = &r;
                }
    if (!row) return Refused(404, "沒有這個兌換項目");

    // With exceptions turned off, a body that is no JSON becomes a discarded value. It is treated
    // as a missing count, so it gets the same 400 as a count out of range.
    Json body = Json::parse(req.body, nullptr, false);
    auto count = body.is_discarded() ? std::nullopt : Integer(body, "count", 1, H::kMaxRedeemCount);
    if (!count)
        return Refused(400,
                       "a JSON body {\"count\": 1.." + std::to_string(H::kMaxRedeemCount) + "} expected");
    if (!Running(*event, ctx->now)) return Refused(409, "活動已結束");

    int64_t costItem = (*row)["cost_item_id"].get<int64_t>();
    // The requested count multiplies both sides: a row that gives 2 for 5, redeemed 3 times, takes
    // 15 and gives 6.
    int64_t cost = (*row)["cost_count"].get<int64_t>() * *count;
    auto held = Held(world, role, costItem);
    if (!held) return Failed("holding not read");
    // Held looks at one bag entry alone, so with a first entry of 4 and a second of 9 a cost of 5
    // is refused.
    if (*held < cost) return Refused(409, "數量不足");
    // Paying comes first, so when cost and reward are the same item, the limit in Give is judged
    // on what is left after the payment.
    if (!Take(world, role, costItem, cost)) return Failed("cost not taken");
    if (auto failed =
            Give(world, role, (*row)["item_type"].get<std::string>(), (*row)["item_id"].get<int64_t>(),
                 (*row)["count"].get<int64_t>() * *count, content.tables))
        return *failed;
    return Got();
}

using Answer = ScriptedReply (*)(const RecordedRequest&, Json&, WorldDatabase&, int64_t, const Content&);

}  // namespace

std::filesystem::path HomeEventHandlers::ContentFile(std::string_view name) {
    return std::filesystem::path(QV_CONTENT_DIR) / "servers" / std::string(name);
}

// The three loaders differ only in their validator. What they return can be used by the answers as
// it is; on none, error tells the reason if the caller passed one.
std::optional<Json> HomeEventHandlers::LoadCalendar(const std::filesystem::path& file, std::string* error) {
    return Load<ValidCalendar>(file, error);
}

std::optional<Json> HomeEventHandlers::LoadNews(const std::filesystem::path& file, std::string* error) {
    return Load<ValidNews>(file, error);
}

std::optional<Json> HomeEventHandlers::LoadExchange(const std::filesystem::path& file, std::string* error) {
    return Load<ValidExchange>(file, error);
}

std::optional<HomeEventHandlers::Date> HomeEventHandlers::ParseDate(std::string_view text) {
    // The length is tested first, so the fixed positions used from here on exist: the year at 0,
    // the month at 5, the day at 8.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto number = [&](size_t from, size_t n) -> std::optional<int> {
        int v = 0;
        for (size_t i = from; i < from + n; ++i) {
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            v = v * 10 + (text[i] - '0');
        }
        return v;
    };
    auto y = number(0, 4), m = number(5, 2), d = number(8, 2);
    // The month is checked before its length is asked for, and a leap day depends on the year:
    // 2024-02-29 is a date, 2023-02-29 is not.
    if (!y || !m || !d || *m < 1 || *m > 12 || *d < 1 || *d > DaysInMonth(*y, *m)) return std::nullopt;
    return Date{*y, *m, *d};
}

int HomeEventHandlers::DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    // Century years are leap years only when 400 divides them: 2000 is one, 1900 is not.
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// Accepts digits alone, so a sign or a space gives none. The upper bound is the calendar's and not
// the month's, so the caller still has to compare with DaysInMonth.
std::optional<int> HomeEventHandlers::ParseDay(std::string_view text) {
    if (text.empty() || text.size() > kMaxDayDigits) return std::nullopt;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    if (v < 1 || v > static_cast<int>(kCalendarDays)) return std::nullopt;
    return v;
}

std::optional<ScriptedReply> HomeEventHandlers::GiveReward(WorldDatabase& world, int64_t role,
                                                           const std::string& type, int64_t id,
                                                           int64_t count) {
    // Loaded on the first call and kept until the process ends, apart from the copy Install makes
    // for its handlers. Later changes to the table files are not seen.
    static const Tables tables = LoadTables();
    return Give(world, role, type, id, count, tables);
}

std::optional<int64_t> HomeEventHandlers::Holding(WorldDatabase& world, int64_t role, int64_t item) {
    return Held(world, role, item);
}

// Check Holding first, as this does not compare the count with what the role has. False means that
// a statement failed or no entry was there to lower.
bool HomeEventHandlers::Spend(WorldDatabase& world, int64_t role, int64_t item, int64_t count) {
    return Take(world, role, item, count);
}

void HomeEventHandlers::Install(LocalGameServer& server) {
    // The handlers share this content through the pointer each of them copies, so it lives as long
    // as the last of them, well past the end of Install.
    auto content = std::make_shared<Content>();
    std::string error;
    // A file that cannot be used only logs a warning and leaves its content empty. The server
    // still starts, and the routes concerned refuse as misconfigured unless the state brings its
    // own entry.
    content->calendar = LoadCalendar(ContentFile("SignCalendar.json"), &error);
    if (!content->calendar)
        engine::Log::Warning("local game server: sign-in only from a state's signCalendar: " + error);
    content->news = LoadNews(ContentFile("News.json"), &error);
    if (!content->news) engine::Log::Warning("local game server: news only from a state's news: " + error);
    content->exchange = LoadExchange(ContentFile("ExchangeEvents.json"), &error);
    if (!content->exchange)
        engine::Log::Warning("local game server: exchange events only from a state's exchangeEvents: " +
                             error);
    content->tables = LoadTables();

    const std::tuple<const char*, const char*, Answer> answers[] = {
        {"GET", "/home/calendar", Calendar},  {"GET", "/home/today", SignToday},
        {"GET", "/home/calendar/*", ReSign},  {"GET", "/home/news", News},
        {"GET", "/home/exchange", EventList}, {"GET", "/home/exchange/*", EventTable},
        {"POST", "/home/exchange/*", Redeem}};
    // The order of the answer's parameters is fixed by Answer, so a new route needs just a
    // function of that form and a line in the table.
    for (const auto& [method, path, answer] : answers) {
        server.setWorldHandler(
            method, path,
            [answer = answer, content](const RecordedRequest& req, Json& state, WorldDatabase& world) {
                ScriptedReply refusal;
                // The role is settled before any answer runs, so the answers can take it as given,
                // and a request without one gets the refusal filled in here, even for news.
                auto role = LobbyHandlers::RoleOf(req, world, refusal);
                if (!role) return refusal;
                return answer(req, state, world, *role, *content);
            });
    }
}

}  // namespace qvtools
