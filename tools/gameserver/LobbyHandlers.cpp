/*
 * Answers the lobby's four GET routes from the world database and creates the rows those answers
 * read when a role is made. Each request goes through RoleOf, which leads from token to account to
 * role, and then to one function that queries and formats. CreateRoleState has to have run for a
 * role first, because the look-up joins lobby_roles and treats a role without that row as missing.
 * The player answer also writes, since it settles the fatigue regained since the last visit.
 */
#include "gameserver/LobbyHandlers.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gameserver/LocalGameServer.h"
#include "gameserver/WorldAccounts.h"
#include "gameserver/WorldDatabase.h"

namespace qvtools {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

constexpr int kPlotEmpty = 1;  // FarmFiedState NoSeed

// Unix seconds, the unit that fatigue_since and ready_at are compared in. The system clock can be
// set back, so the users of this value clamp their differences.
int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A number written as 3.0 is not an integer to the JSON library and gives the fallback, as a
// missing key does.
int64_t Int(const Json& obj, const char* key, int64_t fallback) {
    auto it = obj.find(key);
    return it != obj.end() && it->is_number_integer() ? it->get<int64_t>() : fallback;
}

double Real(const Json& obj, const char* key, double fallback) {
    auto it = obj.find(key);
    return it != obj.end() && it->is_number() ? it->get<double>() : fallback;
}

ScriptedReply Unauthorized() {
    return ScriptedReply::ErrorRecord(401, "401", "E-000-02", "Tip", "請重新登入", "1");
}

// As the role answers refuse a role the account does not hold.
ScriptedReply NoRole() {
    return ScriptedReply::ErrorRecord(404, "404", "E-001-03", "Tip", "角色資料異常，請洽客服告知訊息內容",
                                      "0");
}

ScriptedReply Failed(const std::string& memo) {
    return ScriptedReply::ErrorRecord(500, "500", "E-000-04", "Tip", memo, "3,2");
}

// A list of at most kMaxStartingEntries objects; none when the key holds anything else.
const Json* List(const Json& start, const char* key) {
    auto it = start.find(key);
    if (it == start.end() || !it->is_array() || it->size() > LobbyHandlers::kMaxStartingEntries)
        return nullptr;
    return &*it;
}

// Checks the shape that CreateRoleState relies on. Fields inside bag and pet entries are not
// checked, because a missing or mistyped one gets a default when it is stored.
bool ValidStart(const Json& start) {
    if (!start.is_object()) return false;
    const Json* bag = List(start, "Bag");
    const Json* pets = List(start, "Pets");
    const Json* teams = List(start, "Team");
    // Fewer teams than kTeamCount are fine; the team answer fills the rest with -1.
    if (!bag || !pets || !teams || teams->size() > static_cast<size_t>(LobbyHandlers::kTeamCount))
        return false;
    for (const auto& e : *bag)
        if (!e.is_object()) return false;
    for (const auto& e : *pets)
        if (!e.is_object()) return false;
    for (const auto& team : *teams) {
        if (!team.is_array() || team.size() > static_cast<size_t>(LobbyHandlers::kTeamPlaces)) return false;
        for (const auto& place : team) {
            // A place is -1 or the position of a starting pet.
            if (!place.is_number_integer()) return false;
            int64_t v = place.get<int64_t>();
            // The size is cast to signed so that -1 compares as a negative number. With 3 starting
            // pets the values -1, 0, 1 and 2 pass and 3 is refused.
            if (v < -1 || v >= static_cast<int64_t>(pets->size())) return false;
        }
    }
    // A missing FarmSize counts as 0 plots and is valid. The upper bound also limits the insert
    // loop in CreateRoleState.
    int64_t plots = Int(start, "FarmSize", 0);
    return plots >= 0 && plots <= LobbyHandlers::kMaxFarmPlots;
}

// Whole fatigue points for the time since the last one; at the cap the countdown starts again.
ScriptedReply Player(WorldDatabase& world, int64_t role) {
    auto q = world.prepare(
        "SELECT r.level, r.exp, l.total_exp, r.coin, r.gold_coin, r.fatigue, l.total_fatigue, l.fatigue_sec,"
        " l.fatigue_since, l.bag_size, l.pet_size, l.farm_size, r.account_id, r.look, r.name, r.wallet"
        " FROM roles r JOIN lobby_roles l ON l.role_id = r.id WHERE r.id = ?");
    q.bind(1, role);
    if (q.step() != WorldDatabase::Statement::Step::Row) return Failed("no role");
    int64_t fatigue = q.integer(5), total = q.integer(6), perPoint = q.integer(7), since = q.integer(8);
    int64_t now = Now();
    // A perPoint of 0 or less turns regaining off, and this test also keeps it from being a
    // divisor.
    if (perPoint > 0 && fatigue < total) {
        // The max turns a start time that lies in the future, as after a clock set back, into 0
        // points instead of a loss.
        int64_t points = std::max<int64_t>(0, (now - since) / perPoint);
        if (fatigue + points >= total) {
            fatigue = total;
            since = now;
        } else {
            fatigue += points;
            // Moves the start by the points granted, not to now, so the part of a point already
            // waited for is kept. With 300 seconds per point and 700 elapsed, 2 points are added,
            // the start moves by 600, and the remaining 100 leave a NextSec of 200.
            since += points * perPoint;
        }
    } else {
        // Time spent at or above the total is not saved up: the start follows the present, so
        // regaining begins afresh once fatigue drops. A fatigue above the total is left as it is.
        since = now;
    }
    // The clamp keeps the result within 0 to perPoint even when the start lies in the future. At
    // the cap the start equals now, so the full perPoint is reported.
    int64_t nextSec = perPoint > 0 ? perPoint - std::clamp<int64_t>(now - since, 0, perPoint) : 0;
    OrderedJson reply;
    reply["UserID"] = q.integer(12);
    reply["RoleID"] = role;
    reply["RID"] = q.integer(13);
    reply["Level"] = q.integer(0);
    reply["Name"] = q.text(14);
    reply["Coin"] = q.integer(3);
    reply["GCoin"] = q.integer(4);
    reply["Exp"] = q.integer(1);
    reply["BagSize"] = q.integer(9);
    reply["PetSize"] = q.integer(10);
    reply["FarmSize"] = q.integer(11);
    reply["Fatigue"] = fatigue;
    reply["Wallet"] = q.real(15);
    reply["TotalExp"] = q.integer(2);
    reply["TotalFatigue"] = total;
    reply["NextSec"] = nextSec;
    reply["FatigueSec"] = perPoint;
    // The columns have been copied into the reply by now; the statement is dropped before the rows
    // it read are updated.
    q = {};
    // The points and their start time live in two tables and belong together. Storing the points
    // without the moved start would grant the same seconds again at the next request.
    auto u = world.prepare("UPDATE roles SET fatigue = ? WHERE id = ?");
    u.bind(1, fatigue).bind(2, role);
    auto v = world.prepare("UPDATE lobby_roles SET fatigue_since = ? WHERE role_id = ?");
    v.bind(1, since).bind(2, role);
    if (!u.run() || !v.run()) return Failed("fatigue not kept");
    return ScriptedReply::Json(200, reply);
}

// Entries with a quantity of 0 are listed too, since the query doesn't filter them.
ScriptedReply Bag(WorldDatabase& world, int64_t role) {
    auto q = world.prepare(
        "SELECT item_type, item_id, quantity, gain_time FROM lobby_bag WHERE role_id = ? ORDER BY slot");
    q.bind(1, role);
    OrderedJson props = OrderedJson::array();
    WorldDatabase::Statement::Step s;
    while ((s = q.step()) == WorldDatabase::Statement::Step::Row) {
        OrderedJson p;
        // The type goes out as text while the ID and quantity stay numbers.
        p["ItemType"] = std::to_string(q.integer(0));
        p["ItemID"] = q.integer(1);
        p["Quantity"] = q.integer(2);
        p["GainTime"] = q.text(3);
        // The table row read here carries one time, so it serves as both the gain and the edit
        // time.
        p["EditTime"] = q.text(3);
        p["Rare"] = 0;
        p["Level"] = 1;
        // What a tap may use: energy tanks and item packages.
        p["IsConsumption"] = q.integer(0) == 27 || q.integer(0) == 30;
        props.push_back(std::move(p));
    }
    // The loop ends on an error as well as at the end of the rows; without this test a partly read
    // bag would go out as a complete one.
    if (s != WorldDatabase::Statement::Step::Done) return Failed("bag not read");
    OrderedJson reply;
    reply["Props"] = std::move(props);
    reply["Equip"] = OrderedJson::array();
    return ScriptedReply::Json(200, reply);
}

// Starts from a full grid of -1 and overwrites the places that have a row, so the reply has the
// same shape for a role with no team rows.
ScriptedReply Teams(WorldDatabase& world, int64_t role) {
    OrderedJson teams = OrderedJson::array();
    for (int t = 0; t < LobbyHandlers::kTeamCount; ++t)
        teams.push_back(OrderedJson(std::vector<int64_t>(4, -1)));
    auto q = world.prepare("SELECT team, place, pet_uuid FROM lobby_teams WHERE role_id = ?");
    q.bind(1, role);
    WorldDatabase::Statement::Step s;
    while ((s = q.step()) == WorldDatabase::Statement::Step::Row) {
        int64_t team = q.integer(0), place = q.integer(1);
        // Rows outside the grid are skipped, because [] on a non-const JSON array would grow it
        // for a large index. A row with team 0, place 2 and UUID 5 turns the first team into [-1,
        // -1, 5, -1].
        if (team < 0 || team >= LobbyHandlers::kTeamCount || place < 0 || place >= LobbyHandlers::kTeamPlaces)
            continue;
        teams[static_cast<size_t>(team)][static_cast<size_t>(place)] = q.integer(2);
    }
    if (s != WorldDatabase::Statement::Step::Done) return Failed("teams not read");
    OrderedJson reply;
    reply["Team"] = std::move(teams);
    return ScriptedReply::Json(200, reply);
}

ScriptedReply Farm(WorldDatabase& world, int64_t role) {
    auto q = world.prepare(
        "SELECT plot, item_id, status, ready_at FROM lobby_plots WHERE role_id = ? ORDER BY plot");
    q.bind(1, role);
    int64_t now = Now();
    OrderedJson crops = OrderedJson::array();
    WorldDatabase::Statement::Step s;
    while ((s = q.step()) == WorldDatabase::Statement::Step::Row) {
        OrderedJson c;
        c["Index"] = q.integer(0);
        // Derived from the plot's position and not stored: plot 0 has UUID 1.
        c["UUID"] = q.integer(0) + 1;
        c["ItemID"] = q.integer(1);
        // Seconds left, not a point in time: a ready_at 90 seconds ahead gives 90.0, and one
        // already past, or the 0 of an empty plot, gives 0.0. The status is sent as stored and is
        // not worked out from this.
        c["ActivitySec"] = static_cast<double>(std::max<int64_t>(0, q.integer(3) - now));
        c["Status"] = q.integer(2);
        crops.push_back(std::move(c));
    }
    if (s != WorldDatabase::Statement::Step::Done) return Failed("plots not read");
    OrderedJson reply;
    reply["CropList"] = std::move(crops);
    return ScriptedReply::Json(200, reply);
}

using Answer = ScriptedReply (*)(WorldDatabase&, int64_t);

}  // namespace

std::filesystem::path LobbyHandlers::StartingRoleFile() {
    return std::filesystem::path(QV_CONTENT_DIR) / "servers" / "StartingRole.json";
}

std::optional<Json> LobbyHandlers::LoadStartingRole(const std::filesystem::path& file, std::string* error) {
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    // The size is checked before anything is read, which bounds the memory used. The error_code
    // form reports a missing file here instead of throwing.
    if (ec || size > kMaxStartingRoleBytes) {
        if (error) *error = ec ? "cannot read " + file.string() : file.string() + " is too large";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    Json start = Json::parse(text.str(), nullptr, false);
    if (start.is_discarded() || !ValidStart(start)) {
        if (error) *error = file.string() + " is no starting role";
        return std::nullopt;
    }
    return start;
}

// A state entry wins if it is an object; anything else falls back to the file's start. Its
// contents are not checked here, since CreateRoleState validates what it is given. The pointer
// refers into one of the arguments and must not outlive it.
const Json* LobbyHandlers::StartingRole(const Json& state, const std::optional<Json>& fileStart) {
    auto entry = state.find("startingRole");
    if (entry != state.end() && entry->is_object()) return &*entry;
    return fileStart ? &*fileStart : nullptr;
}

// Validation comes before the first insert, so an invalid start writes no rows, and the List
// results below can be dereferenced without a test. The first failed insert returns false, with
// the earlier ones already run.
bool LobbyHandlers::CreateRoleState(WorldDatabase& world, int64_t roleId, const Json& start, int64_t now) {
    if (!ValidStart(start)) return false;
    std::string gained = WorldAccounts::Now();
    auto role = world.prepare(
        "INSERT INTO lobby_roles (role_id, total_exp, total_fatigue, fatigue_sec, fatigue_since, bag_size,"
        " pet_size, farm_size) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    // Passing now as the start of the countdown means fatigue is regained from the role's creation
    // on. A missing FatigueSec becomes 0, which turns regaining off in Player.
    role.bind(1, roleId)
        .bind(2, Int(start, "TotalExp", 100))
        .bind(3, Int(start, "TotalFatigue", 0))
        .bind(4, Int(start, "FatigueSec", 0))
        .bind(5, now)
        .bind(6, Int(start, "BagSize", 0))
        .bind(7, Int(start, "PetSize", 0))
        .bind(8, Int(start, "FarmSize", 0));
    if (!role.run()) return false;
    // Slots count from 0 in the order of the list, and the bag answer sorts by slot, so the client
    // sees that order.
    int64_t slot = 0;
    for (const auto& e : *List(start, "Bag")) {
        auto bag = world.prepare(
            "INSERT INTO lobby_bag (role_id, slot, item_type, item_id, quantity, gain_time) VALUES (?, ?, "
            "?, ?, ?, ?)");
        bag.bind(1, roleId).bind(2, slot++).bind(3, Int(e, "ItemType", 0)).bind(4, Int(e, "ItemID", 0));
        bag.bind(5, Int(e, "Quantity", 0)).bind(6, gained);
        if (!bag.run()) return false;
    }
    int64_t uuid = 0;
    for (const auto& e : *List(start, "Pets")) {
        auto pet = world.prepare(
            "INSERT INTO lobby_pets (role_id, uuid, pet_id, level, max_hp, atk, speed, gain_time, fragment)"
            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // The increment comes first, so the pet at position 0 gets UUID 1. The team rows below
        // compute position + 1 and depend on this numbering.
        pet.bind(1, roleId).bind(2, ++uuid).bind(3, Int(e, "PetID", 0)).bind(4, Int(e, "Level", 1));
        // Fractions are cut off, not rounded: 12.7 is stored as 12.
        pet.bind(5, static_cast<int64_t>(Real(e, "MaxHP", 100)))
            .bind(6, static_cast<int64_t>(Real(e, "Atk", 10)));
        pet.bind(7, static_cast<int64_t>(Real(e, "Speed", 10)))
            .bind(8, gained)
            .bind(9, Int(e, "Fragment", 0));
        if (!pet.run()) return false;
    }
    int64_t team = 0;
    for (const auto& places : *List(start, "Team")) {
        int64_t place = 0;
        for (const auto& p : places) {
            // Starting teams name pets by position; the role's teams hold their UUIDs (position + 1).
            int64_t position = p.get<int64_t>();
            auto t =
                world.prepare("INSERT INTO lobby_teams (role_id, team, place, pet_uuid) VALUES (?, ?, ?, ?)");
            // An empty place is stored as a row holding -1. A first team of [0, -1] gives place 0
            // with UUID 1 and place 1 with -1.
            t.bind(1, roleId)
                .bind(2, team)
                .bind(3, place++)
                .bind(4, position < 0 ? int64_t{-1} : position + 1);
            if (!t.run()) return false;
        }
        ++team;
    }
    // A row is made for each plot up front, because the farm answer lists stored rows and does not
    // fill in absent ones.
    for (int64_t plot = 0; plot < Int(start, "FarmSize", 0); ++plot) {
        auto f = world.prepare(
            "INSERT INTO lobby_plots (role_id, plot, item_id, status, ready_at) VALUES (?, ?, 0, ?, 0)");
        f.bind(1, roleId).bind(2, plot).bind(3, int64_t{kPlotEmpty});
        if (!f.run()) return false;
    }
    return true;
}

// The role of the request's token's account; an account holds one role, made by role selection.
std::optional<int64_t> LobbyHandlers::RoleOf(const RecordedRequest& req, WorldDatabase& world,
                                             ScriptedReply& refusal) {
    auto account = WorldAccounts::ForToken(world, req.header("Authorization"));
    if (!account) {
        // A missing account means either an unknown token or a failed query. The database's own
        // failure flag separates them, so a database error isn't shown to the client as a request
        // to sign in again.
        refusal = world.failed() ? Failed("session look-up failed") : Unauthorized();
        return std::nullopt;
    }
    auto q = world.prepare(
        "SELECT roles.id FROM roles JOIN lobby_roles ON lobby_roles.role_id = roles.id"
        " WHERE roles.account_id = ?");
    q.bind(1, account->id);
    auto found = q.step();
    if (found == WorldDatabase::Statement::Step::Row) return q.integer(0);
    // Reached when no row came back: an error is a failed look-up, while a plain end of rows means
    // the account has no role with lobby state.
    refusal = found == WorldDatabase::Statement::Step::Error ? Failed("role look-up failed") : NoRole();
    return std::nullopt;
}

void LobbyHandlers::Install(LocalGameServer& server) {
    const std::pair<const char*, Answer> answers[] = {
        {"/home/player", Player}, {"/home/bag", Bag}, {"/home/team", Teams}, {"/home/farm", Farm}};
    for (const auto& [path, answer] : answers) {
        // The handler ignores the state argument; these answers come from the database alone. The
        // function pointer is copied into the lambda, so nothing refers to the local array after
        // Install returns.
        server.setWorldHandler("GET", path,
                               [answer = answer](const RecordedRequest& req, Json&, WorldDatabase& world) {
                                   ScriptedReply refusal;
                                   auto role = RoleOf(req, world, refusal);
                                   if (!role) return refusal;
                                   return answer(world, *role);
                               });
    }
}

}  // namespace qvtools
