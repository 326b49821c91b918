/*
 * Serves the role selection that follows sign-in: listing, creating and deleting an account's
 * roles, the introductions of the looks, and entering the game with a role. Each handler first
 * resolves the account through Caller and answers 401 without one. Handlers that take a role
 * number from the path then check through OwnsRole that it belongs to that account. List, create
 * and delete all end in RolesReply, so the client gets the current list after each change.
 * Entering the game replaces the session token, and the client must go on with the new one.
 */
#include "gameserver/RoleHandlers.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "engine/platform/Log.h"
#include "gameserver/LobbyHandlers.h"
#include "gameserver/LocalGameServer.h"
#include "gameserver/WorldAccounts.h"
#include "gameserver/WorldDatabase.h"

namespace qvtools {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Symbols a name may not hold, beside control characters.
constexpr std::u32string_view kForbidden = U"~～、<>\"'\\/%&;";

ScriptedReply BadRequest(const std::string& memo) {
    return ScriptedReply::ErrorRecord(400, "400", "E-000-04", "Tip", memo, "0");
}

ScriptedReply SignInAgain() {
    return ScriptedReply::ErrorRecord(401, "401", "E-000-02", "Tip", "請重新登入", "1");
}

ScriptedReply NoSuchRole() {
    return ScriptedReply::ErrorRecord(404, "404", "E-001-03", "Tip", "角色資料異常，請洽客服告知訊息內容",
                                      "0");
}

std::optional<WorldAccounts::Account> Caller(const RecordedRequest& req, WorldDatabase& world) {
    // Exactly one header is required: with two, header() would silently pick the first. A repeated
    // header is thus treated like a missing one.
    if (req.headerCount("Authorization") != 1) return std::nullopt;
    return WorldAccounts::ForToken(world, req.header("Authorization"));
}

// One Role_JsonBundle per role of the account, in the order they were made.
OrderedJson RolesOf(WorldDatabase& world, int64_t account) {
    OrderedJson roles = OrderedJson::array();
    // The left join keeps a role in the list even when lobby_roles has no row for it.
    auto q = world.prepare(
        "SELECT r.id, r.look, r.name, r.level, r.fatigue, r.wallet, r.coin, r.gold_coin, r.last_login, r.exp,"
        " l.total_exp, l.total_fatigue FROM roles r LEFT JOIN lobby_roles l ON l.role_id = r.id"
        " WHERE r.account_id = ?1 ORDER BY r.id");
    q.bind(1, account);
    while (q.step() == WorldDatabase::Statement::Step::Row) {
        OrderedJson r;
        r["RoleID"] = q.integer(0);
        r["RID"] = q.integer(1);
        r["Name"] = q.text(2);
        r["Level"] = q.integer(3);
        r["Fatigue"] = q.integer(4);
        r["Wallet"] = q.real(5);
        r["Coin"] = q.integer(6);
        r["GCoin"] = q.integer(7);
        r["LastLoginTime"] = q.text(8);
        r["Exp"] = q.integer(9);
        r["TotalExp"] = q.integer(10);
        r["TotalFatigue"] = q.integer(11);
        r["NextSec"] = 0;
        roles.push_back(std::move(r));
    }
    return OrderedJson{{"Roles", std::move(roles)}};
}

ScriptedReply RolesReply(WorldDatabase& world, int64_t account) {
    return ScriptedReply::Json(200, RolesOf(world, account));
}

// The account's role with this number, or nothing.
bool OwnsRole(WorldDatabase& world, int64_t account, long long role) {
    // A role of another account and a role that does not exist both give false, so the client gets
    // the same 404 for either.
    auto q = world.prepare("SELECT 1 FROM roles WHERE id = ?1 AND account_id = ?2");
    q.bind(1, static_cast<int64_t>(role)).bind(2, account);
    return q.step() == WorldDatabase::Statement::Step::Row;
}

// The role number after a path prefix, or nothing.
std::optional<long long> IdAfter(const std::string& path, std::string_view prefix) {
    // The whole rest must be a number: "/login/role/12" gives 12, while "/login/role/12/3" gives
    // nothing.
    if (!std::string_view(path).starts_with(prefix)) return std::nullopt;
    return RoleHandlers::ParseId(std::string_view(path).substr(prefix.size()));
}

// Code points of valid UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
std::optional<std::u32string> DecodeUtf8(std::string_view s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the length: 0xE5 starts with 1110, so three bytes. A
        // continuation byte in lead position, or one from 0xF8 up, gives 0 and refuses the text.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // Refuses a sequence cut off at the end of the text, so the loop below never reads past
        // it.
        if (n == 0 || i + n > s.size()) return std::nullopt;
        char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        for (size_t k = 1; k < n; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 0x2) return std::nullopt;
            // Each continuation byte adds six bits. E5 90 8D starts as 0x5, becomes 0x150 and ends
            // as 0x540D.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // The smallest value that needs n bytes, indexed by n; entry 0 only fills the place. C0 AF
        // decodes to 0x2F, below the 0x80 of two bytes, and is refused, so a character has just
        // one accepted spelling.
        static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        out.push_back(cp);
        i += n;
    }
    return out;
}

// Blanks that may not begin or end a name, the full-width space U+3000 among them. Inside a name
// the two spaces are allowed; a tab is refused there as a control character.
bool Blank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

ScriptedReply ListRoles(const RecordedRequest& req, Json&, WorldDatabase& world) {
    auto account = Caller(req, world);
    if (!account) return SignInAgain();
    return RolesReply(world, account->id);
}

int64_t UnixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A key that is missing or holds anything but an integer gives the fallback, so a sparse starting
// role still yields a complete row.
int64_t Int(const Json& obj, const char* key, int64_t fallback) {
    auto it = obj.find(key);
    return it != obj.end() && it->is_number_integer() ? it->get<int64_t>() : fallback;
}

// Checks run from the request itself (body, look, name) to the database (role limit, name in use),
// and nothing is written until all have passed. The role's row and its lobby state are then made
// together.
ScriptedReply CreateRole(const RecordedRequest& req, Json& state, WorldDatabase& world,
                         const std::optional<Json>& fileStart) {
    auto account = Caller(req, world);
    if (!account) return SignInAgain();
    Json body = Json::parse(req.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) return BadRequest("a JSON role record expected");
    auto rid = body.find("RID");
    auto name = body.find("Name");
    if (rid == body.end() || !rid->is_number_integer() || name == body.end() || !name->is_string())
        return BadRequest("RID (a number) and Name (a text) expected");
    // The client's RID is stored as the look and comes back as RID in the role list; the role's
    // own number is RoleID.
    int64_t look = rid->get<int64_t>();
    if (look < 0 || look >= RoleHandlers::kCreatableLooks)
        return ScriptedReply::ErrorRecord(400, "400", "E-001-03", "Tip", "這個角色不能創建", "0");
    std::string text = name->get<std::string>();
    if (auto code = RoleHandlers::NameRefusal(text)) {
        // NameRefusal has two codes: E-003-02 is about the length, and the other covers bad
        // characters, blanks at the ends and invalid UTF-8.
        const char* memo = *code == "E-003-02" ? "名稱過長或過短" : "名稱不能使用～、等符號";
        return ScriptedReply::ErrorRecord(400, "400", *code, "Tip", memo, "0");
    }

    auto has = world.prepare("SELECT 1 FROM roles WHERE account_id = ?1");
    has.bind(1, account->id);
    // One role per account. This comes before the name test, so an account that has a role hears
    // of the limit even when the name is in use too.
    if (has.step() == WorldDatabase::Statement::Step::Row)
        return ScriptedReply::ErrorRecord(409, "409", "E-002-07", "Tip", "已超過1個角色，不可創建", "0");
    // Names are unique across all accounts, not just within the caller's.
    auto taken = world.prepare("SELECT 1 FROM roles WHERE name = ?1");
    taken.bind(1, text);
    if (taken.step() == WorldDatabase::Statement::Step::Row)
        return ScriptedReply::ErrorRecord(409, "409", "E-003-04", "Tip", "角色名稱重複", "0");

    const Json* start = LobbyHandlers::StartingRole(state, fileStart);
    if (start == nullptr) return ScriptedReply::ErrorRecord(500, "500", "E-000-04", "Tip", "請求失敗", "0");
    std::string now = WorldAccounts::Now();
    auto insert = world.prepare(
        "INSERT INTO roles (account_id, look, name, level, fatigue, coin, gold_coin, exp, created, "
        "last_login) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?9)");
    // Parameter 9 is bound once and fills both created and last_login, so the two times of a new
    // role are equal.
    insert.bind(1, account->id)
        .bind(2, look)
        .bind(3, text)
        .bind(4, Int(*start, "Level", 1))
        .bind(5, Int(*start, "Fatigue", 0))
        .bind(6, Int(*start, "Coin", 0))
        .bind(7, Int(*start, "GCoin", 0))
        .bind(8, Int(*start, "Exp", 0))
        .bind(9, now);
    // A refusal from here rolls the role's row back with the rest.
    if (!insert.run() || !LobbyHandlers::CreateRoleState(world, world.lastInsertId(), *start, UnixNow()))
        return ScriptedReply::ErrorRecord(500, "500", "E-000-04", "Tip", "請求失敗", "0");
    return RolesReply(world, account->id);
}

ScriptedReply DeleteRole(const RecordedRequest& req, Json&, WorldDatabase& world) {
    auto account = Caller(req, world);
    if (!account) return SignInAgain();
    auto id = IdAfter(req.path, "/login/role/");
    if (!id) return BadRequest("a role number expected");
    // A DELETE that matches no row is no SQL error, so without this test a foreign or unknown
    // number would be answered with a plain role list instead of a 404.
    if (!OwnsRole(world, account->id, *id)) return NoSuchRole();
    auto remove = world.prepare("DELETE FROM roles WHERE id = ?1 AND account_id = ?2");
    remove.bind(1, static_cast<int64_t>(*id)).bind(2, account->id);
    if (!remove.run()) return ScriptedReply::ErrorRecord(500, "500", "E-000-04", "Tip", "請求失敗", "0");
    // Holds the roles that are left, which is an empty list after the last one is deleted.
    return RolesReply(world, account->id);
}

// NPC_JsonBundle, one per look of the create strip.
ScriptedReply Introductions(const RecordedRequest& req, Json&, WorldDatabase& world) {
    if (!Caller(req, world)) return SignInAgain();
    struct Npc {
        const char* first;
        const char* name;
        const char* sex;
        const char* memo;
        int personality;
    };
    // The position in this array is the RID the client gets, so reordering the entries would
    // attach the texts to other looks. New entries go at the end, and the array size must follow.
    static constexpr std::array<Npc, 6> kNpcs{{
        {"Ember", "Brook", "M", "A farm boy who talks to every pet he meets.", 1},
        {"Willow", "Glen", "F", "Keeps a notebook of every seed she has sown.", 2},
        {"Frost", "Wade", "M", "Travels with a kettle and a sleepy owl.", 3},
        {"Maple", "Wren", "F", "Wins every race, loses every map.", 4},
        {"Ash", "Reed", "M", "Builds pet houses out of driftwood.", 5},
        {"Iris", "Vale", "F", "Hums to the crops so they grow faster.", 6},
    }};
    OrderedJson list = OrderedJson::array();
    for (size_t i = 0; i < kNpcs.size(); ++i) {
        const Npc& n = kNpcs[i];
        list.push_back(OrderedJson{{"RID", i},
                                   {"Name", n.name},
                                   {"FName", n.first},
                                   {"Sex", n.sex},
                                   {"Memo", n.memo},
                                   {"Personality", n.personality}});
    }
    return ScriptedReply::Json(200, OrderedJson{{"List", std::move(list)}});
}

// Enters the game with an owned role: swaps the caller's session for a new one, notes the login
// time and replies with the new token.
ScriptedReply Change(const RecordedRequest& req, Json&, WorldDatabase& world) {
    auto account = Caller(req, world);
    if (!account) return SignInAgain();
    auto id = IdAfter(req.path, "/change/home/");
    if (!id) return BadRequest("a role number expected");
    if (!OwnsRole(world, account->id, *id)) return NoSuchRole();
    // The new session is opened before the old one ends, so when opening fails the caller still
    // holds a working token.
    auto token = WorldAccounts::OpenSession(world, account->id);
    if (!token) return ScriptedReply::ErrorRecord(500, "500", "E-000-04", "Tip", "請求失敗", "0");
    // Caller has already established that there is exactly one such header and that it names a
    // session of this account.
    WorldAccounts::EndSession(world, req.header("Authorization"));
    auto seen = world.prepare("UPDATE roles SET last_login = ?1 WHERE id = ?2");
    seen.bind(1, WorldAccounts::Now()).bind(2, static_cast<int64_t>(*id));
    // The new token is handed out only after the login time is stored.
    if (!seen.run()) return ScriptedReply::ErrorRecord(500, "500", "E-000-04", "Tip", "請求失敗", "0");
    OrderedJson reply;
    reply["Result"] = true;
    reply["Token"] = *token;
    return ScriptedReply::Json(200, reply);
}

}  // namespace

// Returns the refusal's code, or nothing when the name is acceptable. The name is judged as it
// stands: blanks at its ends are refused, not trimmed.
std::optional<std::string> RoleHandlers::NameRefusal(std::string_view name) {
    auto points = DecodeUtf8(name);
    if (!points) return "E-003-03";
    // The length counts code points, not bytes: a name of two Chinese characters takes six bytes
    // but counts as 2. Refusing the empty name here also makes front() and back() valid below.
    if (points->empty() || points->size() > kMaxNameChars) return "E-003-02";
    if (Blank(points->front()) || Blank(points->back())) return "E-003-03";
    for (char32_t c : *points) {
        // The control characters: those below U+0020, and U+007F to U+009F.
        if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return "E-003-03";
        if (kForbidden.find(c) != std::u32string_view::npos) return "E-003-03";
    }
    return std::nullopt;
}

std::optional<long long> RoleHandlers::ParseId(std::string_view text) {
    // The digit limit bounds the value before any arithmetic, and the loop then admits digits
    // only, so a sign, a space or a slash refuses the text.
    if (text.empty() || text.size() > kMaxIdDigits) return std::nullopt;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

void RoleHandlers::Install(LocalGameServer& server) {
    server.setWorldHandler("GET", "/login/roles", ListRoles);
    // Read once; a state's "startingRole" entry takes its place per request.
    std::string error;
    // The handler below takes its own copy of this record, so it stays valid after Install
    // returns. A failed load is only warned about, and the other role requests work without it.
    std::optional<Json> fileStart =
        LobbyHandlers::LoadStartingRole(LobbyHandlers::StartingRoleFile(), &error);
    if (!fileStart)
        engine::Log::Warning("local game server: roles are made only from a state's startingRole: " + error);
    server.setWorldHandler("POST", "/login/create/role",
                           [fileStart](const RecordedRequest& req, Json& state, WorldDatabase& world) {
                               return CreateRole(req, state, world, fileStart);
                           });
    // DeleteRole and Change cut these prefixes off the path themselves, so a changed pattern needs
    // the same change there.
    server.setWorldHandler("DELETE", "/login/role/*", DeleteRole);
    server.setWorldHandler("GET", "/login/chosen", Introductions);
    server.setWorldHandler("GET", "/change/home/*", Change);
}

}  // namespace qvtools
