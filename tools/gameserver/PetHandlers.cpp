/*
 * Answers the pet bag's requests: lists a role's pets, moves them between team slots and raises
 * their level. Install loads the level table once and registers the handlers behind withRole,
 * which finds the caller's role before the answer runs. Pets, Team and Level then work on the
 * world database with that role number, and share the table read-only. Team and Level check the
 * path and the pet's ownership before they write. None of them opens a transaction, so the rule
 * that a refusal changes nothing rests on the caller undoing the writes of a failed answer.
 */
#include "gameserver/PetHandlers.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "engine/platform/Log.h"
#include "gameserver/LobbyHandlers.h"
#include "gameserver/LocalGameServer.h"
#include "gameserver/WorldDatabase.h"

namespace qvtools {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;
using Step = WorldDatabase::Statement::Step;
using H = PetHandlers;

ScriptedReply Refused(int status, const std::string& memo) {
    return ScriptedReply::ErrorRecord(status, std::to_string(status), "E-000-04", "Tip", memo, "0");
}

ScriptedReply Failed(const std::string& memo) {
    return ScriptedReply::ErrorRecord(500, "500", "E-000-04", "Tip", memo, "3,2");
}

struct Pet {
    int64_t uuid = 0, petId = 0, level = 1, maxHp = 0, atk = 0, speed = 0, fragment = 0;
    std::string gained;
};

// The role's pet of that UUID; none when it owns no such pet, an error when the look-up failed.
std::optional<Pet> FindPet(WorldDatabase& world, int64_t role, int64_t uuid, bool& failed) {
    // The role is part of the condition, so a pet of another role looks the same as one that does
    // not exist.
    auto q = world.prepare(
        "SELECT uuid, pet_id, level, max_hp, atk, speed, fragment, gain_time FROM lobby_pets"
        " WHERE role_id = ?1 AND uuid = ?2");
    q.bind(1, role).bind(2, uuid);
    Step s = q.step();
    // Set on each call, so the caller can tell "no such pet" (false) from a failed read (true)
    // when nothing is returned.
    failed = s == Step::Error;
    if (s != Step::Row) return std::nullopt;
    return Pet{q.integer(0), q.integer(1), q.integer(2), q.integer(3),
               q.integer(4), q.integer(5), q.integer(6), q.text(7)};
}

// Builds the record the client shows, with the price and the outcome of the next level. At the top
// level, or when the table has no row for the pet's level, next stays all zero: the costs read 0
// and the Next values equal the present ones. With an attack of 50 and a row that adds 5, NextAtk
// is 55.
OrderedJson PetRecord(const Pet& p, const H::LevelTable& table) {
    H::LevelCost next;
    bool rises = p.level < table.maxLevel;
    if (auto it = table.levels.find(p.level); rises && it != table.levels.end()) next = it->second;
    OrderedJson r;
    r["UUID"] = p.uuid;
    r["PetID"] = p.petId;
    r["Level"] = p.level;
    r["HP"] = p.maxHp;
    r["MaxHP"] = static_cast<double>(p.maxHp);
    r["Atk"] = static_cast<double>(p.atk);
    r["Speed"] = static_cast<double>(p.speed);
    r["Fragment"] = p.fragment;
    r["GainTime"] = p.gained;
    // The table keeps one time for a pet, so both fields carry it.
    r["EditTime"] = p.gained;
    r["Rare"] = 0;
    r["FragmentCost"] = next.fragments;
    r["UpgrateCost"] = next.coins;
    r["NextHP"] = static_cast<double>(p.maxHp + next.hp);
    r["NextAtk"] = static_cast<double>(p.atk + next.atk);
    r["NextSpeed"] = static_cast<double>(p.speed + next.speed);
    return r;
}

ScriptedReply Pets(WorldDatabase& world, int64_t role, const H::LevelTable& table) {
    auto q = world.prepare(
        "SELECT uuid, pet_id, level, max_hp, atk, speed, fragment, gain_time FROM lobby_pets WHERE role_id = "
        "?"
        " ORDER BY uuid");
    q.bind(1, role);
    OrderedJson list = OrderedJson::array();
    Step s;
    while ((s = q.step()) == Step::Row) {
        Pet p{q.integer(0), q.integer(1), q.integer(2), q.integer(3),
              q.integer(4), q.integer(5), q.integer(6), q.text(7)};
        list.push_back(PetRecord(p, table));
    }
    // The loop also ends on an error. Only Done means the list is complete, so a part of it is not
    // sent as if it were the whole bag.
    if (s != Step::Done) return Failed("pets not read");
    OrderedJson reply;
    reply["List"] = std::move(list);
    return ScriptedReply::Json(200, reply);
}

// The parts of a path below its prefix, split at "/".
std::vector<std::string_view> Parts(std::string_view path, std::string_view prefix) {
    // The parts are views into the caller's path and must not outlive it. "/home/team/1/0/57"
    // gives "1", "0" and "57". A trailing slash adds an empty part, which the callers' count check
    // then refuses. A wrong prefix gives no parts.
    std::vector<std::string_view> parts;
    if (path.substr(0, prefix.size()) != prefix) return parts;
    path.remove_prefix(prefix.size());
    while (true) {
        size_t slash = path.find('/');
        parts.push_back(path.substr(0, slash));
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return parts;
}

// Three outcomes: the pet's UUID, -1 for a slot that is empty or was never written, and nothing
// when the read failed. Callers must test for nothing before they use the number.
std::optional<int64_t> SlotPet(WorldDatabase& world, int64_t role, int64_t team, int64_t place) {
    auto q =
        world.prepare("SELECT pet_uuid FROM lobby_teams WHERE role_id = ?1 AND team = ?2 AND place = ?3");
    q.bind(1, role).bind(2, team).bind(3, place);
    Step s = q.step();
    if (s == Step::Row) return q.integer(0);
    if (s == Step::Done) return int64_t{-1};
    return std::nullopt;
}

// Writes the slot whether or not it has a row yet; the conflict clause needs a unique key over
// role, team and place. Emptying a slot stores -1 and keeps the row, which SlotPet reads the same
// as no row.
bool SetSlot(WorldDatabase& world, int64_t role, int64_t team, int64_t place, int64_t uuid) {
    auto u = world.prepare(
        "INSERT INTO lobby_teams (role_id, team, place, pet_uuid) VALUES (?1, ?2, ?3, ?4)"
        " ON CONFLICT (role_id, team, place) DO UPDATE SET pet_uuid = excluded.pet_uuid");
    u.bind(1, role).bind(2, team).bind(3, place).bind(4, uuid);
    return u.run();
}

ScriptedReply Team(const RecordedRequest& req, WorldDatabase& world, int64_t role) {
    auto parts = Parts(req.path, "/home/team/");
    if (parts.size() != 3) return Refused(400, "team/slot/uuid expected");
    auto team = H::ParseNumber(parts[0], false);
    auto place = H::ParseNumber(parts[1], false);
    auto uuid = H::ParseNumber(parts[2], true);
    // Without the negative flag ParseNumber yields no value below 0, so only the upper bound needs
    // a test here.
    if (!team || *team >= H::kTeamCount) return Refused(400, "隊伍編號錯誤");
    if (!place || *place >= H::kTeamPlaces) return Refused(400, "隊伍位置錯誤");
    if (!uuid || *uuid < -1) return Refused(400, "寵物編號錯誤");
    auto current = SlotPet(world, role, *team, *place);
    if (!current) return Failed("team not read");
    int64_t put = *uuid;
    // Taking a pet out needs no ownership check or exchange, so -1 skips the whole block below. An
    // empty slot that is sent -1 also lands here and stays empty.
    if (put == *current) put = -1;  // the slot's own pet leaves it
    if (put != -1) {
        bool failed = false;
        if (!FindPet(world, role, put, failed))
            return failed ? Failed("pet not read") : Refused(404, "沒有這隻寵物");
        // A pet that stands in another slot of the team takes this slot's pet in exchange.
        for (int64_t other = 0; other < H::kTeamPlaces; ++other) {
            // Keeps a pet from standing twice in one team. With pet 7 in slot 0 and pet 9 in slot
            // 2, putting 9 into slot 0 writes 7 to slot 2 here, and 9 to slot 0 after the loop.
            // Had slot 0 been empty, current would be -1 and slot 2 would be emptied. Other teams
            // are not looked at, so a pet may stand in several teams.
            if (other == *place) continue;
            auto there = SlotPet(world, role, *team, other);
            if (!there) return Failed("team not read");
            if (*there == put && !SetSlot(world, role, *team, other, *current))
                return Failed("team not kept");
        }
    }
    if (!SetSlot(world, role, *team, *place, put)) return Failed("team not kept");
    OrderedJson reply;
    reply["Result"] = true;
    return ScriptedReply::Json(200, reply);
}

// Checks the level, the fragments and the coins in that order, and writes only once all of them
// suffice. A pet at level 3 with 12 fragments, whose row costs 10, ends at level 4 with 2
// fragments left.
ScriptedReply Level(const RecordedRequest& req, WorldDatabase& world, int64_t role,
                    const H::LevelTable& table) {
    auto parts = Parts(req.path, "/home/level/");
    if (parts.size() != 1) return Refused(400, "uuid expected");
    auto uuid = H::ParseNumber(parts[0], false);
    if (!uuid) return Refused(400, "寵物編號錯誤");
    bool failed = false;
    auto pet = FindPet(world, role, *uuid, failed);
    if (!pet) return failed ? Failed("pet not read") : Refused(404, "沒有這隻寵物");
    if (pet->level >= table.maxLevel) return Refused(409, "已達最高等級");
    auto row = table.levels.find(pet->level);
    // A level below the top may still lack a row. When the file did not load, the default table
    // has a top level of 20 and no rows, so each pet below 20 is refused here.
    if (row == table.levels.end()) return Refused(500, "沒有這個等級的升級資料");
    const H::LevelCost& cost = row->second;
    if (pet->fragment < cost.fragments) return Refused(409, "碎片不足");
    auto coins = world.prepare("SELECT coin FROM roles WHERE id = ?1");
    coins.bind(1, role);
    if (coins.step() != Step::Row) return Failed("coins not read");
    if (coins.integer(0) < cost.coins) return Refused(409, "銀幣不足");
    // The query stopped on its row and was not stepped to its end. It is dropped before the same
    // role's row is updated.
    coins = {};
    auto pay = world.prepare("UPDATE roles SET coin = coin - ?1 WHERE id = ?2");
    pay.bind(1, cost.coins).bind(2, role);
    auto rise = world.prepare(
        "UPDATE lobby_pets SET level = level + 1, fragment = fragment - ?1, max_hp = max_hp + ?2,"
        " atk = atk + ?3, speed = speed + ?4 WHERE role_id = ?5 AND uuid = ?6");
    rise.bind(1, cost.fragments)
        .bind(2, cost.hp)
        .bind(3, cost.atk)
        .bind(4, cost.speed)
        .bind(5, role)
        .bind(6, *uuid);
    // The payment runs first, and a failed one skips the rise. If the rise fails after the
    // payment, the error answer must lead to the payment being undone.
    if (!pay.run() || !rise.run()) return Failed("level not raised");
    // Read again, so the answer shows the stored values and the cost of the level after this one.
    auto raised = FindPet(world, role, *uuid, failed);
    if (!raised) return Failed("pet not read");
    return ScriptedReply::Json(200, PetRecord(*raised, table));
}

// Reads an integer within inclusive bounds. A missing key, a text such as "5" and a fraction such
// as 5.0 all give nothing, so a mistyped table is refused and not rounded.
std::optional<int64_t> Whole(const Json& obj, const char* key, int64_t min, int64_t max) {
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_number_integer()) return std::nullopt;
    int64_t v = it->get<int64_t>();
    if (v < min || v > max) return std::nullopt;
    return v;
}

}  // namespace

std::filesystem::path PetHandlers::LevelTableFile() {
    return std::filesystem::path(QV_CONTENT_DIR) / "servers" / "PetLevelUp.json";
}

// The digit limit stands in for an overflow test: ten digits reach at most 9,999,999,999, far
// below the int64_t limit. "-1" is the one negative accepted, and only on request. Leading zeros
// pass, so "007" is 7.
std::optional<int64_t> PetHandlers::ParseNumber(std::string_view text, bool negative) {
    if (negative && text == "-1") return -1;
    if (text.empty() || text.size() > kMaxNumberDigits) return std::nullopt;
    int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

// All or nothing: one bad row refuses the whole file, so a pet is never priced from a half-read
// table.
std::optional<PetHandlers::LevelTable> PetHandlers::LoadLevelTable(const std::filesystem::path& file,
                                                                   std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<LevelTable> {
        if (error) *error = file.string() + ": " + why;
        return std::nullopt;
    };
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    if (ec) return fail("cannot be read");
    // The size is tested before the file is read, so an oversized one is not taken into memory.
    if (size > kMaxContentBytes) return fail("too large");
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Parsing without exceptions turns a syntax error into a discarded value, which is no object,
    // so the next check catches both cases.
    Json doc = Json::parse(text.str(), nullptr, false);
    if (!doc.is_object()) return fail("not a JSON object");
    LevelTable table;
    auto max = Whole(doc, "MaxLevel", 1, kMaxLevelCap);
    auto rows = doc.find("Levels");
    if (!max || rows == doc.end() || !rows->is_array() || rows->size() > static_cast<size_t>(kMaxLevelCap))
        return fail("MaxLevel and Levels expected");
    table.maxLevel = *max;
    for (const auto& row : *rows) {
        if (!row.is_object()) return fail("a level row is not an object");
        // A row names the level a pet rises from, so it ends one below the top: a MaxLevel of 20
        // allows 1 to 19.
        auto level = Whole(row, "Level", 1, *max - 1);
        auto fragments = Whole(row, "FragmentCost", 0, INT32_MAX);
        auto coins = Whole(row, "UpgrateCost", 0, INT32_MAX);
        auto hp = Whole(row, "HP", 0, 1'000'000);
        auto atk = Whole(row, "Atk", 0, 1'000'000);
        auto speed = Whole(row, "Speed", 0, 1'000'000);
        if (!level || !fragments || !coins || !hp || !atk || !speed) return fail("a level row is malformed");
        // A repeated level replaces the earlier row. A gap is not refused here; it shows when a
        // pet of that level tries to rise.
        table.levels[*level] = LevelCost{*fragments, *coins, *hp, *atk, *speed};
    }
    return table;
}

void PetHandlers::Install(LocalGameServer& server) {
    std::string error;
    auto loaded = LoadLevelTable(LevelTableFile(), &error);
    if (!loaded) engine::Log::Warning("local game server: no pet rises a level: " + error);
    // Shared ownership keeps the table alive in the handlers after Install returns, and const lets
    // them share it without changing it. A failed load leaves the default table, so listing and
    // teams still work.
    auto table = std::make_shared<const LevelTable>(loaded.value_or(LevelTable{}));
    // Wraps an answer so that it runs only with a resolved role; otherwise the refusal RoleOf
    // filled in goes out. The state argument is dropped, as no answer here uses it.
    auto withRole = [](auto answer) {
        return [answer](const RecordedRequest& req, Json&, WorldDatabase& world) {
            ScriptedReply refusal;
            auto role = LobbyHandlers::RoleOf(req, world, refusal);
            if (!role) return refusal;
            return answer(req, world, *role);
        };
    };
    server.setWorldHandler("GET", "/home/pet",
                           withRole([table](const RecordedRequest&, WorldDatabase& world, int64_t role) {
                               return Pets(world, role, *table);
                           }));
    // Team strips the same prefix from the path, so this pattern and the one in Team must change
    // together; the same holds for Level below.
    server.setWorldHandler("PUT", "/home/team/*",
                           withRole([](const RecordedRequest& req, WorldDatabase& world, int64_t role) {
                               return Team(req, world, role);
                           }));
    server.setWorldHandler("PUT", "/home/level/*",
                           withRole([table](const RecordedRequest& req, WorldDatabase& world, int64_t role) {
                               return Level(req, world, role, *table);
                           }));
}

}  // namespace qvtools
