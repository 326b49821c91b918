/*
 * Registers the two PUT routes that use up bag items and hand out what the items' effect entries
 * list. A request goes from the role look-up to the choice of an effects table, then to the
 * route's function, which first takes the used pieces through a shared check and then adds the
 * gains. The effects file and the item table are read once at installation and shared by both
 * handlers. No transaction is begun or ended in this code; a returned refusal is how a failed step
 * is reported to the server.
 */
#include "gameserver/ItemUseHandlers.h"

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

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
using H = ItemUseHandlers;
using Step = WorldDatabase::Statement::Step;
using HandlerBasics::Failed;
using HandlerBasics::Integer;
using HandlerBasics::Misconfigured;
using HandlerBasics::Refused;

constexpr size_t kMaxTableBytes = 1u << 20;
constexpr int64_t kGoldCoinItemId = 1047;
constexpr int64_t kCoinItemId = 1048;
constexpr int64_t kBagKindItems = 1;  // for IDs the item table lacks

// Names and kinds of the item table, for the reply's texts and for new bag entries.
struct Item {
    // May stay empty; NameOf then makes up a text from the ID.
    std::string name;
    int64_t kind = kBagKindItems;
};

// Both parts may be absent without stopping the server: without effects the routes depend on the
// state's entry, and without items the replies use made-up names.
struct Content {
    std::optional<Json> effects;
    std::map<int64_t, Item> items;
};

// The result points into obj, so it is good only while obj lives unchanged. An empty array passes;
// a non-object, a missing key, another type or more than `most` entries gives null.
const Json* List(const Json& obj, const char* key, size_t most) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_array() || it->size() > most) return nullptr;
    return &*it;
}

// Present, Deplete and EffectOf read the effects with unchecked [] and get calls, so a table must
// pass here before it reaches them. Both lists have to be there, though either may be empty. The
// upper bounds also keep later products small: 100,000 per entry times 99 pieces is 9,900,000.
bool ValidEffects(const Json& effects) {
    const Json* packages = List(effects, "Packages", H::kMaxEffects);
    const Json* tanks = List(effects, "EnergyTanks", H::kMaxEffects);
    if (!packages || !tanks) return false;
    for (const auto& p : *packages) {
        const Json* contents = List(p, "Contents", H::kMaxContents);
        if (!Integer(p, "ItemID", 1, INT32_MAX) || !contents) return false;
        // An empty Contents list is valid: such a package is taken and answered with an empty
        // memo.
        for (const auto& c : *contents)
            if (!Integer(c, "ItemID", 1, INT32_MAX) || !Integer(c, "Count", 1, H::kMaxGain)) return false;
    }
    for (const auto& t : *tanks)
        if (!Integer(t, "ItemID", 1, INT32_MAX) || !Integer(t, "Fatigue", 1, H::kMaxGain)) return false;
    return true;
}

// A table that can't be read is not fatal. The empty map makes NameOf fall back to "Item <id>" and
// Give store new entries with kind 1.
std::map<int64_t, Item> LoadItems() {
    // The order of the lists matters when an ID appears twice, since the first one stored wins: an
    // ID in both "Items" and "Packages" keeps kind 1.
    static const std::pair<const char*, int64_t> kKinds[] = {{"Items", 1},
                                                             {"Currencies", 4},
                                                             {"EnergyTanks", H::kEnergyTank},
                                                             {"Packages", H::kItemPackage},
                                                             {"DailyRewards", 1},
                                                             {"Crops", 16},
                                                             {"Seeds", 15}};
    std::map<int64_t, Item> items;
    std::string error;
    auto table = ContentFile::Read(std::filesystem::path(QV_CONTENT_DIR) / "tables" / "items.json",
                                   kMaxTableBytes, &error);
    if (!table || !table->is_object()) {
        engine::Log::Warning("local game server: used items give plain items without names: " + error);
        return items;
    }
    for (const auto& [list, kind] : kKinds) {
        // SIZE_MAX means no limit on entries; the limit handed to the file read above is the one
        // that applies.
        const Json* entries = List(*table, list, SIZE_MAX);
        if (!entries) continue;
        for (const auto& e : *entries) {
            auto id = Integer(e, "ID", 0, INT32_MAX);
            // An entry without a usable ID is skipped by itself, and the rest of the list still
            // loads.
            if (!id) continue;
            Item item;
            item.kind = kind;
            if (auto name = e.find("Name"); name != e.end() && name->is_string())
                item.name = name->get<std::string>();
            // emplace leaves an existing entry alone, which is what gives earlier lists and
            // earlier entries precedence.
            items.emplace(*id, item);
        }
    }
    return items;
}

// An unknown ID and a known one without a name give the same text, for example "Item 1234".
std::string NameOf(const Content& content, int64_t id) {
    auto it = content.items.find(id);
    return it != content.items.end() && !it->second.name.empty() ? it->second.name
                                                                 : "Item " + std::to_string(id);
}

// The effect entry of `id` in the route's list; none when the item has no effect of that kind.
const Json* EffectOf(const Json& effects, const char* list, int64_t id) {
    // On a const Json, [] requires the key to exist, which ValidEffects has established. If an ID
    // is listed twice, the first entry counts.
    for (const auto& e : effects[list])
        if (e["ItemID"].get<int64_t>() == id) return &e;
    return nullptr;
}

// Kind and count of the role's first bag entry of the item (the entry the client shows); none when
// a statement failed, a count of 0 and kind 0 when it holds none.
std::optional<std::pair<int64_t, int64_t>> FirstEntry(WorldDatabase& world, int64_t role, int64_t item) {
    // The lowest slot defines the first entry. The UPDATE statements in Give and TakeUsed pick
    // their row by the same order, so the row whose count was checked is the row that changes.
    auto q = world.prepare(
        "SELECT item_type, quantity FROM lobby_bag WHERE role_id = ?1 AND item_id = ?2 ORDER BY slot LIMIT "
        "1");
    q.bind(1, role).bind(2, item);
    Step s = q.step();
    if (s == Step::Row) return std::make_pair(q.integer(0), q.integer(1));
    // No row is a normal outcome, not a failure. TakeUsed then refuses, because its count is at
    // least 1.
    if (s == Step::Done) return std::make_pair(int64_t{0}, int64_t{0});
    return std::nullopt;
}

// Adds to the role: a currency to its balance, an item to its first bag entry (a new one at the end
// when it has none). None on success, else the refusal.
std::optional<ScriptedReply> Give(WorldDatabase& world, int64_t role, int64_t id, int64_t n,
                                  const Content& content) {
    // The two currencies are columns of the role's row, not bag entries. The column name spliced
    // into the SQL is one of two literals, never text from the request.
    if (id == kCoinItemId || id == kGoldCoinItemId) {
        const char* column = id == kCoinItemId ? "coin" : "gold_coin";
        auto q = world.prepare(std::string("SELECT ") + column + " FROM roles WHERE id = ?1");
        q.bind(1, role);
        if (q.step() != Step::Row) return Failed("balance not read");
        // Compares with the room left, so the sum is never formed past the limit. With a balance
        // of 2,147,483,600 the room is 47, so n = 100 is refused and n = 47 still fits.
        if (n > H::kMaxHolding - q.integer(0)) return Refused(409, "數量已達上限");
        q = {};
        auto u =
            world.prepare(std::string("UPDATE roles SET ") + column + " = " + column + " + ?1 WHERE id = ?2");
        u.bind(1, n).bind(2, role);
        if (!u.run()) return Failed("balance not kept");
        return std::nullopt;
    }
    // The limit applies to the first entry alone, not to the sum over several entries of the same
    // item.
    auto held = FirstEntry(world, role, id);
    if (!held) return Failed("bag not read");
    if (n > H::kMaxHolding - held->second) return Refused(409, "數量已達上限");
    // FirstEntry gives a count of 0 both for no entry and for an emptied one. This query tells
    // them apart, so an emptied entry is filled again instead of gaining a second row.
    auto has = world.prepare("SELECT 1 FROM lobby_bag WHERE role_id = ?1 AND item_id = ?2");
    has.bind(1, role).bind(2, id);
    Step s = has.step();
    if (s == Step::Error) return Failed("bag not read");
    WorldDatabase::Statement u;
    if (s == Step::Row) {
        u = world.prepare(
            "UPDATE lobby_bag SET quantity = quantity + ?1 WHERE role_id = ?2 AND slot ="
            " (SELECT slot FROM lobby_bag WHERE role_id = ?2 AND item_id = ?3 ORDER BY slot LIMIT 1)");
        u.bind(1, n).bind(2, role).bind(3, id);
    } else {
        auto item = content.items.find(id);
        // The slot is worked out inside the INSERT: an empty bag gives -1 + 1 = 0, and a bag whose
        // highest slot is 4 gives 5. Gaps in lower slots are not reused.
        u = world.prepare(
            "INSERT INTO lobby_bag (role_id, slot, item_type, item_id, quantity, gain_time) VALUES (?1,"
            " (SELECT COALESCE(MAX(slot), -1) + 1 FROM lobby_bag WHERE role_id = ?1), ?2, ?3, ?4, ?5)");
        u.bind(1, role)
            .bind(2, item == content.items.end() ? kBagKindItems : item->second.kind)
            .bind(3, id)
            .bind(4, n)
            .bind(5, WorldAccounts::Now());
    }
    if (!u.run()) return Failed("item not added");
    return std::nullopt;
}

ScriptedReply Used(const std::string& title, const std::string& memo) {
    OrderedJson reply;
    reply["Title"] = title;
    reply["Memo"] = memo;
    return ScriptedReply::Json(200, reply);
}

// The checks both routes make: the body, the item's kind, what the role holds; then one piece (or
// `count`) is taken. The item and count on success, else the refusal.
std::optional<std::pair<int64_t, int64_t>> TakeUsed(const RecordedRequest& req, WorldDatabase& world,
                                                    int64_t role, const Json& effects, const char* list,
                                                    int64_t kind, ScriptedReply& refusal) {
    // With exceptions turned off, malformed JSON yields a discarded value, which ends in the same
    // 400 as a missing or out-of-range field.
    Json body = Json::parse(req.body, nullptr, false);
    auto id = body.is_discarded() ? std::nullopt : Integer(body, "item_id", 1, INT32_MAX);
    auto count = body.is_discarded() ? std::nullopt : Integer(body, "count", 1, H::kMaxUseCount);
    if (!id || !count) {
        refusal = Refused(400, "a JSON body {\"item_id\": n, \"count\": 1.." +
                                   std::to_string(H::kMaxUseCount) + "} expected");
        return std::nullopt;
    }
    auto entry = FirstEntry(world, role, *id);
    if (!entry) {
        refusal = Failed("bag not read");
        return std::nullopt;
    }
    // The quantity is tested before the kind, so an item the role doesn't hold gets the quantity
    // refusal. Holding 3, a count of 3 passes and leaves 0, while 4 is refused.
    if (entry->second < *count) {
        refusal = Refused(409, "數量不足");
        return std::nullopt;
    }
    // The kind compared is the one stored in the bag row, not the one in the item table. The
    // effect must exist too, because both callers dereference EffectOf's result after success
    // without testing it.
    if (entry->first != kind || EffectOf(effects, list, *id) == nullptr) {
        refusal = Refused(409, "此物品無法使用");
        return std::nullopt;
    }
    // The emptied entry stays at 0, as other answers keep it.
    auto u = world.prepare(
        "UPDATE lobby_bag SET quantity = quantity - ?1 WHERE role_id = ?2 AND slot ="
        " (SELECT slot FROM lobby_bag WHERE role_id = ?2 AND item_id = ?3 ORDER BY slot LIMIT 1)");
    u.bind(1, *count).bind(2, role).bind(3, *id);
    // An UPDATE that matches no row still runs without error, so the change count is what proves
    // that the pieces were taken.
    if (!u.run() || world.changes() != 1) {
        refusal = Failed("item not taken");
        return std::nullopt;
    }
    return std::make_pair(*id, *count);
}

// A state entry replaces the file's effects as a whole. If it is present but invalid the result is
// null, with no fall-back to the file. It is validated again on every call, while the file's
// effects were validated when loaded.
const Json* Effects(const Json& state, const Content& content) {
    auto entry = state.find("itemEffects");
    if (entry != state.end()) return ValidEffects(*entry) ? &*entry : nullptr;
    return content.effects ? &*content.effects : nullptr;
}

// Taking comes before giving, so nothing is handed out unless the check and the take succeeded.
ScriptedReply Present(const RecordedRequest& req, const Json& effects, WorldDatabase& world, int64_t role,
                      const Content& content) {
    ScriptedReply refusal;
    auto used = TakeUsed(req, world, role, effects, "Packages", H::kItemPackage, refusal);
    if (!used) return refusal;
    auto [id, count] = *used;
    std::string memo;
    for (const auto& c : (*EffectOf(effects, "Packages", id))["Contents"]) {
        int64_t item = c["ItemID"].get<int64_t>();
        // Contents scale with the packages opened: an entry with Count 5 and 3 packages gives 15,
        // shown in the memo as "<name> X 15".
        int64_t n = c["Count"].get<int64_t>() * count;
        if (auto failed = Give(world, role, item, n, content)) return *failed;
        if (!memo.empty()) memo += "\n";
        memo += NameOf(content, item) + " X " + std::to_string(n);
    }
    return Used(NameOf(content, id), memo);
}

ScriptedReply Deplete(const RecordedRequest& req, const Json& effects, WorldDatabase& world, int64_t role,
                      const Content& content) {
    ScriptedReply refusal;
    auto used = TakeUsed(req, world, role, effects, "EnergyTanks", H::kEnergyTank, refusal);
    if (!used) return refusal;
    auto [id, count] = *used;
    int64_t points = (*EffectOf(effects, "EnergyTanks", id))["Fatigue"].get<int64_t>() * count;
    auto q = world.prepare(
        "SELECT r.fatigue, l.total_fatigue FROM roles r JOIN lobby_roles l ON l.role_id = r.id WHERE r.id = "
        "?1");
    q.bind(1, role);
    // The join also needs the role's lobby_roles row; without it no row comes back and the request
    // fails.
    if (q.step() != Step::Row) return Failed("fatigue not read");
    // With fatigue 90, total 100 and 30 points the new value is 100 and the reply says +10. With
    // fatigue 110 and total 100 the outer max keeps 110, so a tank can't lower it, and the reply
    // says +0.
    int64_t fatigue = q.integer(0), total = q.integer(1);
    q = {};
    // Up to the total; a tank used at the total gives nothing more.
    int64_t after = std::max(fatigue, std::min(total, fatigue + points));
    // The countdown start in lobby_roles.fatigue_since is left as it is; the GET "/home/player"
    // answer settles it.
    auto u = world.prepare("UPDATE roles SET fatigue = ?1 WHERE id = ?2");
    u.bind(1, after).bind(2, role);
    if (!u.run()) return Failed("fatigue not kept");
    return Used(NameOf(content, id), "Fatigue +" + std::to_string(after - fatigue));
}

using Answer = ScriptedReply (*)(const RecordedRequest&, const Json&, WorldDatabase&, int64_t,
                                 const Content&);

}  // namespace

std::filesystem::path ItemUseHandlers::ContentFile() {
    return std::filesystem::path(QV_CONTENT_DIR) / "servers" / "ItemEffects.json";
}

std::optional<Json> ItemUseHandlers::LoadEffects(const std::filesystem::path& file, std::string* error) {
    // Before :: the name lookup passes over functions, so this reaches the file reader and not the
    // static method of the same name. The reader fills in the reason when it fails.
    auto effects = ContentFile::Read(file, kMaxContentBytes, error);
    if (!effects) return std::nullopt;
    if (!ValidEffects(*effects)) {
        if (error) *error = file.string() + " holds no item effects";
        return std::nullopt;
    }
    return effects;
}

void ItemUseHandlers::Install(LocalGameServer& server) {
    // Each handler's lambda holds a copy of this pointer, which keeps the content alive after
    // Install returns.
    auto content = std::make_shared<Content>();
    std::string error;
    content->effects = LoadEffects(ContentFile(), &error);
    if (!content->effects)
        engine::Log::Warning("local game server: items only used from a state's itemEffects: " + error);
    content->items = LoadItems();
    const std::pair<const char*, Answer> answers[] = {{"/home/bag/present", Present},
                                                      {"/home/bag/deplete", Deplete}};
    for (const auto& [path, answer] : answers) {
        // The init-capture copies the function pointer out of the structured binding, which C++17
        // doesn't allow to be captured by plain name.
        server.setWorldHandler(
            "PUT", path,
            [answer = answer, content](const RecordedRequest& req, Json& state, WorldDatabase& world) {
                ScriptedReply refusal;
                auto role = LobbyHandlers::RoleOf(req, world, refusal);
                if (!role) return refusal;
                // Chosen per request, after the role look-up, so a changed state takes effect at
                // once and a request without a valid role gets its own refusal first.
                const Json* effects = Effects(state, *content);
                if (effects == nullptr) return Misconfigured("no item effects");
                return answer(req, *effects, world, *role, *content);
            });
    }
}

}  // namespace qvtools
