/*
 * Answers the farm requests from the rows of lobby_plots, lobby_bag and roles. A PUT finds the
 * role, parses the body with ParseAction and runs Grow, Water or Harvest, which make their checks
 * before the first write. A plot goes from kNoSeed through kNoWater and kSatisfy back to kNoSeed;
 * growing to ripe is not written, but worked out from ready_at and Now whenever the plot is read.
 * A statement that fails after an earlier write relies on the request's transaction to undo that
 * write. The seed table is loaded once in Install and shared, unchanged, by the three PUT
 * handlers.
 */
#include "gameserver/FarmHandlers.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "gameserver/LobbyHandlers.h"
#include "gameserver/LocalGameServer.h"
#include "gameserver/WorldDatabase.h"

namespace qvtools {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;
using Step = WorldDatabase::Statement::Step;
using Action = FarmHandlers::Action;

// Plot states, as the client numbers them.
constexpr int64_t kNoSeed = 1, kNoWater = 2, kSatisfy = 4, kHasPlant = 7;
// The same IDs as EpisodeHandlers::kCoinItemId and kGoldCoinItemId, so a change must be made in
// both places.
constexpr int32_t kCoinItem = 1048, kGoldCoinItem = 1047;
// The cropType that marks a tree, whose harvest returns 1 seed instead of 2.
constexpr int kTreeCropType = 26;

// For a request that breaks a farm rule: err tells the rules apart. A database statement that
// fails goes through Failed and is a 500 instead.
ScriptedReply Refused(const std::string& err, const std::string& memo) {
    return ScriptedReply::ErrorRecord(400, "400", err, "Tip", memo, "1");
}

ScriptedReply Failed(const std::string& memo) {
    return ScriptedReply::ErrorRecord(500, "500", "E-000-04", "Tip", memo, "3,2");
}

}  // namespace

// {"Index":[i],"ItemID":n}: exactly one plot index.
std::optional<FarmHandlers::Action> FarmHandlers::ParseAction(const std::string& body) {
    // With exceptions off, bad JSON gives a discarded value, which is not an object and so fails
    // the next check.
    Json doc = Json::parse(body, nullptr, false);
    if (!doc.is_object()) return std::nullopt;
    auto index = doc.find("Index");
    auto item = doc.find("ItemID");
    // The size is tested before element 0 is touched. A fraction such as [1.0] is not an integer
    // and is refused too.
    if (index == doc.end() || !index->is_array() || index->size() != 1 || !(*index)[0].is_number_integer())
        return std::nullopt;
    if (item == doc.end() || !item->is_number_integer()) return std::nullopt;
    int64_t id = item->get<int64_t>();
    // Tested before the cast, so 2147483648 is refused instead of turning into another item's ID.
    if (id < INT32_MIN || id > INT32_MAX) return std::nullopt;
    // The plot index has no range check here; ReadPlot refuses an index that has no row.
    return Action{(*index)[0].get<int64_t>(), static_cast<int32_t>(id)};
}

namespace {

// One row of lobby_plots. readyAt is in Unix seconds and counts only while status is kSatisfy;
// Grow and Harvest store 0 there.
struct Plot {
    int32_t itemId = 0;
    int64_t status = 0;
    int64_t readyAt = 0;
};

// When it returns nothing, refusal holds the finished reply for the caller to return: 500 for a
// failed statement, 400 for a plot without a row. On success refusal is left as it was.
std::optional<Plot> ReadPlot(WorldDatabase& world, int64_t role, int64_t plot, ScriptedReply& refusal) {
    auto q =
        world.prepare("SELECT item_id, status, ready_at FROM lobby_plots WHERE role_id = ? AND plot = ?");
    // Parameters are numbered from 1, while the result columns below are numbered from 0.
    q.bind(1, role).bind(2, plot);
    Step s = q.step();
    if (s == Step::Row) return Plot{static_cast<int32_t>(q.integer(0)), q.integer(1), q.integer(2)};
    refusal = s == Step::Error ? Failed("plot not read") : Refused("E-005-01", "No such plot");
    return std::nullopt;
}

// Replaces all three values, so callers pass the whole new state. It never inserts a row; callers
// prove that the plot exists with ReadPlot first.
bool WritePlot(WorldDatabase& world, int64_t role, int64_t plot, const Plot& p) {
    auto u = world.prepare(
        "UPDATE lobby_plots SET item_id = ?, status = ?, ready_at = ? WHERE role_id = ? AND plot = ?");
    u.bind(1, int64_t{p.itemId}).bind(2, p.status).bind(3, p.readyAt).bind(4, role).bind(5, plot);
    return u.run();
}

// A plot as the client reads it: a grown one is ripe, with no time left.
OrderedJson CropEntry(int64_t plot, const Plot& p, int64_t now) {
    OrderedJson c;
    // With readyAt 1000, a plot read at 940 shows kSatisfy and 60 seconds left; read at 1000 it
    // shows kHasPlant and 0. The stored row keeps kSatisfy, so Harvest has to make the same
    // comparison.
    int64_t status = p.status == kSatisfy && p.readyAt <= now ? kHasPlant : p.status;
    c["Index"] = plot;
    c["UUID"] = plot + 1;
    c["ItemID"] = p.itemId;
    c["ActivitySec"] = static_cast<double>(status == kSatisfy ? std::max<int64_t>(0, p.readyAt - now) : 0);
    c["Status"] = status;
    return c;
}

// Every plot, `first` (when given) ahead of the others.
std::optional<OrderedJson> CropList(WorldDatabase& world, int64_t role, int64_t now,
                                    std::optional<int64_t> first) {
    auto q = world.prepare(
        "SELECT plot, item_id, status, ready_at FROM lobby_plots WHERE role_id = ? ORDER BY plot");
    q.bind(1, role);
    OrderedJson crops = OrderedJson::array();
    std::optional<OrderedJson> lead;
    Step s;
    // The last step result is kept after the loop, because it alone tells the end of the rows from
    // an error.
    while ((s = q.step()) == Step::Row) {
        Plot p{static_cast<int32_t>(q.integer(1)), q.integer(2), q.integer(3)};
        OrderedJson c = CropEntry(q.integer(0), p, now);
        if (first && q.integer(0) == *first)
            lead = std::move(c);
        else
            crops.push_back(std::move(c));
    }
    // An error halfway gives no list at all, so the client never takes a shortened list for the
    // whole farm.
    if (s != Step::Done) return std::nullopt;
    if (lead) crops.insert(crops.begin(), std::move(*lead));
    OrderedJson reply;
    reply["CropList"] = std::move(crops);
    return reply;
}

// The quantity of the bag's entry for item, none when the bag holds no entry for it.
std::optional<int64_t> BagCount(WorldDatabase& world, int64_t role, int32_t item, bool& failed) {
    // SUM over no rows is NULL, so COUNT is what tells a missing entry from one whose quantity is
    // 0. An aggregate query yields one row even then, hence anything but a row is a failure.
    auto q = world.prepare("SELECT SUM(quantity), COUNT(*) FROM lobby_bag WHERE role_id = ? AND item_id = ?");
    q.bind(1, role).bind(2, int64_t{item});
    if (q.step() != Step::Row) {
        failed = true;
        return std::nullopt;
    }
    if (q.integer(1) == 0) return std::nullopt;
    return q.integer(0);
}

// Adds delta, which may be negative, to the item's entry or creates the entry. It checks neither
// zero nor kMaxSeedCount: Grow and Harvest do that before calling. An entry that has dropped to 0
// is updated again, not inserted a second time.
bool AddToBag(WorldDatabase& world, int64_t role, int32_t item, int64_t delta) {
    bool failed = false;
    auto count = BagCount(world, role, item, failed);
    if (failed) return false;
    if (count) {
        auto u =
            world.prepare("UPDATE lobby_bag SET quantity = quantity + ? WHERE role_id = ? AND item_id = ?");
        u.bind(1, delta).bind(2, role).bind(3, int64_t{item});
        return u.run();
    }
    // The new slot is one past the highest used: slots 0, 1 and 5 give 6, and an empty bag gives
    // -1 + 1 = 0. Gaps are not filled.
    auto i = world.prepare(
        "INSERT INTO lobby_bag (role_id, slot, item_type, item_id, quantity, gain_time) VALUES (?, "
        "(SELECT COALESCE(MAX(slot), -1) + 1 FROM lobby_bag WHERE role_id = ?), ?, ?, ?, datetime('now'))");
    i.bind(1, role).bind(2, role).bind(3, int64_t{FarmHandlers::kSeedItemType}).bind(4, int64_t{item});
    i.bind(5, delta);
    return i.run();
}

// Coins and gold coins are columns of the role, not bag entries. Any other item, or a count of 0
// or less, reports success so that the harvest goes on.
bool GiveReward(WorldDatabase& world, int64_t role, const FarmHandlers::Reward& r) {
    const char* column = r.itemId == kCoinItem ? "coin" : r.itemId == kGoldCoinItem ? "gold_coin" : nullptr;
    if (column == nullptr || r.count <= 0) return true;  // nothing the world keeps
    // A column name cannot be a bound parameter, so it is joined into the text; only the two
    // literals above can get here.
    auto u = world.prepare(std::string("UPDATE roles SET ") + column + " = " + column + " + ? WHERE id = ?");
    u.bind(1, r.count).bind(2, role);
    return u.run();
}

// The unnamed last parameter is the time, which sowing does not need; it is there to fit the
// Answer signature.
ScriptedReply Grow(WorldDatabase& world, int64_t role, const Action& a, const FarmHandlers::SeedTable& seeds,
                   int64_t) {
    ScriptedReply refusal;
    auto plot = ReadPlot(world, role, a.plot, refusal);
    if (!plot) return refusal;
    if (plot->status != kNoSeed) return Refused("E-005-02", "The plot cannot be sown");
    if (!seeds.contains(a.itemId)) return Refused("E-005-03", "No such seed");
    bool failed = false;
    auto count = BagCount(world, role, a.itemId, failed);
    if (failed) return Failed("bag not read");
    // An entry with quantity 0 is refused just like a missing one, which keeps the count from
    // going below zero.
    if (!count || *count < 1) return Refused("E-005-04", "No seed left");
    if (!AddToBag(world, role, a.itemId, -1)) return Failed("bag not written");
    // Time does not run yet: ready_at stays 0 until Water sets it.
    if (!WritePlot(world, role, a.plot, {a.itemId, kNoWater, 0})) return Failed("plot not written");
    return ScriptedReply::Json(200, OrderedJson::object());
}

ScriptedReply Water(WorldDatabase& world, int64_t role, const Action& a, const FarmHandlers::SeedTable& seeds,
                    int64_t now) {
    ScriptedReply refusal;
    auto plot = ReadPlot(world, role, a.plot, refusal);
    if (!plot) return refusal;
    if (plot->status != kNoWater) return Refused("E-005-02", "The plot needs no water");
    // The seed comes from the plot, not from the request, whose ItemID is ignored here and in
    // Harvest.
    auto seed = seeds.find(plot->itemId);
    if (seed == seeds.end()) return Refused("E-005-03", "No such seed");
    // Watered at 1000 with a needTime of 300, the plot is ripe from 1300 on.
    if (!WritePlot(world, role, a.plot, {plot->itemId, kSatisfy, now + seed->second.needTime}))
        return Failed("plot not written");
    // Read after the write, so the list already shows the watered plot as growing, or as ripe when
    // needTime is 0.
    auto reply = CropList(world, role, now, a.plot);
    if (!reply) return Failed("plots not read");
    return ScriptedReply::Json(200, *reply);
}

ScriptedReply Harvest(WorldDatabase& world, int64_t role, const Action& a,
                      const FarmHandlers::SeedTable& seeds, int64_t now) {
    ScriptedReply refusal;
    auto plot = ReadPlot(world, role, a.plot, refusal);
    if (!plot) return refusal;
    // A stored kHasPlant is accepted as well, although the handlers here store only the other
    // three states.
    bool ripe = plot->status == kHasPlant || (plot->status == kSatisfy && plot->readyAt <= now);
    if (!ripe) return Refused("E-005-05", "The crop is not ripe");
    auto seed = seeds.find(plot->itemId);
    if (seed == seeds.end()) return Refused("E-005-03", "No such seed");
    int64_t gained = seed->second.tree ? 1 : 2;
    bool failed = false;
    auto count = BagCount(world, role, plot->itemId, failed);
    if (failed) return Failed("bag not read");
    // A missing entry counts as 0. With 99,998 seeds held, a gain of 2 is refused and a tree's
    // gain of 1 still fits. The crop then stays on the plot.
    if (count.value_or(0) + gained > FarmHandlers::kMaxSeedCount)
        return Refused("E-005-06", "Too many seeds");
    if (!AddToBag(world, role, plot->itemId, gained)) return Failed("bag not written");
    for (const auto& r : seed->second.rewards)
        if (!GiveReward(world, role, r)) return Failed("reward not given");
    // Emptying the plot is what stops the same crop from being harvested twice.
    if (!WritePlot(world, role, a.plot, {0, kNoSeed, 0})) return Failed("plot not written");
    return ScriptedReply::Json(200, OrderedJson::object());
}

using Answer = ScriptedReply (*)(WorldDatabase&, int64_t, const Action&, const FarmHandlers::SeedTable&,
                                 int64_t);

}  // namespace

// The state is looked at on each request, so a changed farmClock applies from the next one. A
// fraction is cut off, 1000.9 becoming 1000, and a farmClock that is not a number is ignored.
int64_t FarmHandlers::Now(const Json& state) {
    auto pin = state.find("farmClock");
    if (pin != state.end() && pin->is_number()) return static_cast<int64_t>(pin->get<double>());
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::optional<FarmHandlers::SeedTable> FarmHandlers::LoadSeeds(std::string* error) {
    std::filesystem::path file = std::filesystem::path(QV_CONTENT_DIR) / "tables" / "items.json";
    // The error_code overload reports a missing file through ec instead of throwing. The size is
    // checked before the file is read into memory.
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxItemTableBytes) {
        if (error) *error = "cannot read " + file.string();
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    Json doc = Json::parse(text.str(), nullptr, false);
    // is_object comes first because value() throws on anything else. A missing list defaults to
    // null, so it fails the same way as one of the wrong type.
    if (!doc.is_object() || !doc.value("Seeds", Json()).is_array() ||
        !doc.value("Crops", Json()).is_array()) {
        if (error) *error = file.string() + " holds no seeds and crops";
        return std::nullopt;
    }
    // The pointers refer into doc, which must stay alive and unchanged while they are used. For a
    // repeated ID the later crop wins.
    std::map<int64_t, const Json*> crops;
    for (const auto& c : doc["Crops"])
        if (c.is_object() && c.value("ID", Json()).is_number_integer()) crops[c["ID"].get<int64_t>()] = &c;
    SeedTable seeds;
    for (const auto& s : doc["Seeds"]) {
        if (!s.is_object() || !s.value("ID", Json()).is_number_integer()) continue;
        Seed seed;
        seed.needTime = static_cast<int64_t>(s.value("needTime", 0.0));
        // A seed without a matching crop still enters the table, as a non-tree without rewards; it
        // can be sown and harvested.
        auto crop = crops.find(s.value("Crop", int64_t{0}));
        if (crop != crops.end()) {
            seed.tree = crop->second->value("cropType", 0) == kTreeCropType;
            for (const auto& r : crop->second->value("rewards", Json::array()))
                if (r.is_object())
                    seed.rewards.push_back({r.value("ID", 0), r.value("count_Min", int64_t{0})});
        }
        seeds[s["ID"].get<int32_t>()] = std::move(seed);
    }
    return seeds;
}

void FarmHandlers::Install(LocalGameServer& server) {
    // If the table cannot be loaded the server still starts, with no seeds, and sowing is refused
    // with E-005-03. The shared pointer keeps the one table alive in the handlers after Install
    // returns.
    auto seeds = std::make_shared<SeedTable>(LoadSeeds().value_or(SeedTable{}));
    server.setWorldHandler("GET", "/home/farm",
                           [](const RecordedRequest& req, Json& state, WorldDatabase& world) {
                               ScriptedReply refusal;
                               auto role = LobbyHandlers::RoleOf(req, world, refusal);
                               if (!role) return refusal;
                               auto reply = CropList(world, *role, Now(state), std::nullopt);
                               return reply ? ScriptedReply::Json(200, *reply) : Failed("plots not read");
                           });
    const std::pair<const char*, Answer> answers[] = {
        {"/home/grow", Grow}, {"/home/water", Water}, {"/home/harvest", Harvest}};
    for (const auto& [path, answer] : answers) {
        // The init capture copies the function pointer, since a structured binding cannot be
        // captured by plain name before C++20.
        server.setWorldHandler(
            "PUT", path,
            [answer = answer, seeds](const RecordedRequest& req, Json& state, WorldDatabase& world) {
                ScriptedReply refusal;
                auto role = LobbyHandlers::RoleOf(req, world, refusal);
                if (!role) return refusal;
                // Parsed after the role lookup, so a request without a valid role gets that
                // refusal whatever its body holds.
                auto action = ParseAction(req.body);
                if (!action) return Refused("E-005-00", "Malformed farm request");
                return answer(world, *role, *action, *seeds, Now(state));
            });
    }
}

}  // namespace qvtools
