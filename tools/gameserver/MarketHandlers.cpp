/*
 * Lists and trades the lobby market's offers, on a buy side and a sell side. Install loads the
 * file's market and the item and pet tables into one Content that the four route handlers share. A
 * request first gets its role; Setup then picks the market and the tab named in the path, and a
 * trade finds its offer there by id. Market data has to pass Valid first, since the handlers take
 * offer fields without checking them again. Balances, holdings and bought batches are read from
 * the world database at each request and not kept in memory.
 */
#include "gameserver/MarketHandlers.h"

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string_view>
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
using HandlerBasics::Misconfigured;
using HandlerBasics::Refused;
using HandlerBasics::Text;
using M = MarketHandlers;

constexpr size_t kMaxTableBytes = 1u << 20;
constexpr size_t kMaxOfferTextBytes = 16;
constexpr std::string_view kBuyPrefix = "/home/market/commodity/buy/";
constexpr std::string_view kSellPrefix = "/home/market/commodity/sell/";
// ValidSide requires each of these tabs to be present, so a market with an empty tab has to give
// it as an empty list. The "activity" tab belongs to the buy side alone.
const char* const kBuyTabs[] = {"activity", "seed", "pet", "item"};
const char* const kSellTabs[] = {"seed", "pet", "item"};

struct PetTemplate {
    // These defaults serve twice: for a single stat that the table lacks or gives out of range,
    // and for a whole template that the table does not have.
    int64_t level = 1, maxHp = 100, atk = 10, speed = 10;
};

// What the game's tables say: the bag kind of an item, a pet template's stats.
struct Tables {
    std::map<int64_t, int64_t> itemKinds;
    std::map<int64_t, PetTemplate> pets;
};

// Filled once by Install and handed to the handlers as const. The market is none when its file
// could not be used; the tables are loaded all the same, because a market from the state needs
// them too.
struct Content {
    std::optional<Json> market;
    Tables tables;
};

bool IsCurrency(int64_t id) { return id == M::kGoldCoinItemId || id == M::kCoinItemId; }

// The gate for everything the handlers later read with get: a field they start to use has to be
// checked here as well. The upper bounds also keep the products of a trade well inside 64 bits.
bool ValidOffer(const Json& o, bool buy) {
    auto type = Text(o, "item_type", kMaxOfferTextBytes);
    auto item = Integer(o, "item_id", 0, INT32_MAX);
    if (!Integer(o, "id", 0, INT32_MAX) || !type || !item || !Integer(o, "count", 1, M::kMaxPieces) ||
        !Text(o, "currency", kMaxOfferTextBytes) || !Integer(o, "coin", 0, INT32_MAX))
        return false;
    // An offer of type "coin" is allowed on the buy side alone and has to name one of the two
    // currency items. Any other type has to be "item" or "pet".
    if (*type == "coin" ? !buy || !IsCurrency(*item) : *type != "item" && *type != "pet") return false;
    // A currency sold as a plain item would end up as a bag entry instead of in the balance, so
    // those two ids are refused here.
    if (*type == "item" && IsCurrency(*item)) return false;
    if (!buy) return true;
    // The remaining fields exist for purchases: off_coin is the price charged, and a limit of -1
    // means no limit. The value of off is just passed on to the client, so any number will do.
    auto off = o.find("off");
    return Integer(o, "off_coin", 0, INT32_MAX) && Integer(o, "limit", -1, INT32_MAX) && off != o.end() &&
           off->is_number();
}

bool ValidSide(const Json& market, const char* side, bool buy) {
    auto it = market.find(side);
    if (it == market.end() || !it->is_object()) return false;
    // Ids have to be unique over all checked tabs of a side, not just within one, because
    // market_bought counts batches by role and offer id without the tab. Two tabs sharing id 7
    // would use up each other's limit. The set is new for each side, so a buy offer and a sell
    // offer may have the same id.
    std::set<int64_t> ids;
    const auto check = [&](const char* tab) {
        auto list = it->find(tab);
        if (list == it->end() || !list->is_array() || list->size() > M::kMaxOffersPerTab) return false;
        for (const auto& o : *list)
            if (!ValidOffer(o, buy) || !ids.insert(o["id"].get<int64_t>()).second) return false;
        return true;
    };
    if (buy) {
        for (const char* tab : kBuyTabs)
            if (!check(tab)) return false;
    } else {
        for (const char* tab : kSellTabs)
            if (!check(tab)) return false;
    }
    return true;
}

// Neither table is required: a failed read costs a warning and leaves its map empty, and Give then
// falls back to kind 1 or to the default stats.
Tables LoadTables() {
    Tables tables;
    std::string error;
    static const std::pair<const char*, int64_t> kKinds[] = {
        {"Items", 1},        {"Currencies", 4}, {"EnergyTanks", 27}, {"Packages", 30},
        {"DailyRewards", 1}, {"Crops", 16},     {"Seeds", 15}};
    auto dir = std::filesystem::path(QV_CONTENT_DIR) / "tables";
    if (auto items = ContentFile::Read(dir / "items.json", kMaxTableBytes, &error);
        items && items->is_object()) {
        // The order of kKinds matters, because emplace keeps the first kind stored for an id. An
        // id listed under both "Items" and "Seeds" stays kind 1 and does not become 15.
        for (const auto& [list, kind] : kKinds) {
            auto entries = items->find(list);
            if (entries == items->end() || !entries->is_array()) continue;
            for (const auto& e : *entries)
                if (auto id = Integer(e, "ID", 0, INT32_MAX)) tables.itemKinds.emplace(*id, kind);
        }
    } else {
        engine::Log::Warning("local game server: bought items go to the bag as plain items: " + error);
    }
    if (auto pets = ContentFile::Read(dir / "pets.json", kMaxTableBytes, &error); pets && pets->is_array()) {
        for (const auto& p : *pets) {
            auto id = Integer(p, "ID", 0, INT32_MAX);
            if (!id) continue;
            PetTemplate t;
            // A level of 0 or 1001 is outside the accepted range, so it becomes the default 1 and
            // the pet's other stats are still taken.
            t.level = Integer(p, "Level", 1, 1000).value_or(t.level);
            t.maxHp = Integer(p, "Max_HP", 1, INT32_MAX).value_or(t.maxHp);
            t.atk = Integer(p, "ATK", 0, INT32_MAX).value_or(t.atk);
            t.speed = Integer(p, "SPD", 0, INT32_MAX).value_or(t.speed);
            tables.pets.emplace(*id, t);
        }
    } else {
        engine::Log::Warning("local game server: bought pets get default stats: " + error);
    }
    return tables;
}

// A "market" entry in the state takes the place of the file's market even when it is malformed:
// the answer is then null, not the file's. It is checked at every request, while the file's was
// checked by Load. The pointer leads into state or content, so neither may be changed while it is
// in use.
const Json* Chosen(const Json& state, const Content& content) {
    auto entry = state.find("market");
    if (entry != state.end()) return M::Valid(*entry) ? &*entry : nullptr;
    return content.market ? &*content.market : nullptr;
}

// The tab's offers, or none for a tab the side does not have.
const Json* Tab(const Json& market, const char* side, std::string_view tab) {
    // The const operator[] cannot insert a missing key and needs it to be there, which Valid has
    // made sure of for both sides.
    const Json& offers = market[side];
    for (auto it = offers.begin(); it != offers.end(); ++it)
        if (it.key() == tab) return &it.value();
    return nullptr;
}

// Null when the tab has no such offer. At most one can match, since ids are unique within a side,
// so the first hit is enough.
const Json* Offer(const Json& tab, int64_t id) {
    for (const auto& o : tab)
        if (o["id"].get<int64_t>() == id) return &o;
    return nullptr;
}

// {"id": n, "count": k} with k batches in 1..kMaxBatches.
std::optional<std::pair<int64_t, int64_t>> Trade(const std::string& body) {
    // With exceptions turned off, a body that is not JSON comes back as a discarded value, which
    // ends as a 400 reply.
    Json b = Json::parse(body, nullptr, false);
    if (b.is_discarded()) return std::nullopt;
    auto id = Integer(b, "id", 0, INT32_MAX);
    auto count = Integer(b, "count", 1, M::kMaxBatches);
    if (!id || !count) return std::nullopt;
    return std::make_pair(*id, *count);
}

// The text "coin" selects the coin column and any other text selects gold_coin, here and in
// AddBalance, so both always work on the same column for an offer. A role without a row gives
// none, just like a failed read.
std::optional<int64_t> Balance(WorldDatabase& world, int64_t role, const std::string& currency) {
    auto q = world.prepare(currency == "coin" ? "SELECT coin FROM roles WHERE id = ?1"
                                              : "SELECT gold_coin FROM roles WHERE id = ?1");
    q.bind(1, role);
    if (q.step() != Step::Row) return std::nullopt;
    return q.integer(0);
}

// Adds in SQL, and a negative n takes. No range is checked here: callers first compare the price
// with the balance, or the gain with the room left under kMaxHolding.
bool AddBalance(WorldDatabase& world, int64_t role, const std::string& currency, int64_t n) {
    auto u = world.prepare(currency == "coin" ? "UPDATE roles SET coin = coin + ?1 WHERE id = ?2"
                                              : "UPDATE roles SET gold_coin = gold_coin + ?1 WHERE id = ?2");
    u.bind(1, n).bind(2, role);
    return u.run();
}

// The role's first bag entry of an item (its slot and quantity), or its first pet of a template
// (its UUID and fragments); a missing one is none inside a present optional.
struct Holding {
    int64_t key = 0;
    int64_t amount = 0;
};
std::optional<std::optional<Holding>> FirstHolding(WorldDatabase& world, int64_t role,
                                                   const std::string& type, int64_t id) {
    auto q = world.prepare(type == "pet" ? "SELECT uuid, fragment FROM lobby_pets WHERE role_id = ?1 AND"
                                           " pet_id = ?2 ORDER BY uuid LIMIT 1"
                                         : "SELECT slot, quantity FROM lobby_bag WHERE role_id = ?1 AND"
                                           " item_id = ?2 ORDER BY slot LIMIT 1");
    q.bind(1, role).bind(2, id);
    Step s = q.step();
    // An error must stay distinct from "no row". If it were reported as a missing holding, Give
    // would insert a second entry beside the one it failed to read.
    if (s == Step::Error) return std::nullopt;
    if (s == Step::Done) return std::optional<Holding>{};
    return std::optional<Holding>{Holding{q.integer(0), q.integer(1)}};
}

// The key counts only together with the role, because Give numbers slots and UUIDs separately for
// each role. A negative n takes pieces; the row stays even at 0, so a later purchase can add to it
// again.
bool AddToHolding(WorldDatabase& world, int64_t role, const std::string& type, const Holding& h, int64_t n) {
    auto u = world.prepare(
        type == "pet" ? "UPDATE lobby_pets SET fragment = fragment + ?1 WHERE role_id = ?2 AND uuid = ?3"
                      : "UPDATE lobby_bag SET quantity = quantity + ?1 WHERE role_id = ?2 AND slot = ?3");
    u.bind(1, n).bind(2, role).bind(3, h.key);
    return u.run();
}

// Gives `n` pieces of an offer's item; none on success, else the refusal.
std::optional<ScriptedReply> Give(WorldDatabase& world, int64_t role, const std::string& type, int64_t id,
                                  int64_t n, const Tables& tables) {
    if (type == "coin") {
        const std::string currency = id == M::kCoinItemId ? "coin" : "gold";
        auto held = Balance(world, role, currency);
        if (!held) return Failed("balance not read");
        // Written as a subtraction so that it compares n with the room left. With 2147483600 held
        // there is room for 47 more: 47 pass and 48 are refused. The same test guards holdings
        // below.
        if (n > M::kMaxHolding - *held) return Refused(409, "數量已達上限");
        if (!AddBalance(world, role, currency, n)) return Failed("coins not added");
        return std::nullopt;
    }
    auto holding = FirstHolding(world, role, type, id);
    if (!holding) return Failed("holding not read");
    if (*holding) {
        if (n > M::kMaxHolding - (*holding)->amount) return Refused(409, "數量已達上限");
        if (!AddToHolding(world, role, type, **holding, n)) return Failed("pieces not added");
        return std::nullopt;
    }
    WorldDatabase::Statement u;
    const std::string now = WorldAccounts::Now();
    if (type == "pet") {
        auto t = tables.pets.find(id);
        // An unknown template still gives a pet, with the default stats.
        PetTemplate stats = t == tables.pets.end() ? PetTemplate{} : t->second;
        // The UUID is the role's highest plus one, so a first pet gets 1. Parameter ?1 appears
        // twice in the statement but is bound once.
        u = world.prepare(
            "INSERT INTO lobby_pets (role_id, uuid, pet_id, level, max_hp, atk, speed, gain_time, fragment)"
            " VALUES (?1, (SELECT COALESCE(MAX(uuid), 0) + 1 FROM lobby_pets WHERE role_id = ?1),"
            " ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
        u.bind(1, role).bind(2, id).bind(3, stats.level).bind(4, stats.maxHp).bind(5, stats.atk);
        // One piece becomes the pet itself and the others its fragments: buying 10 pieces stores a
        // pet with 9 fragments.
        u.bind(6, stats.speed).bind(7, now).bind(8, n - 1);
    } else {
        auto kind = tables.itemKinds.find(id);
        // Slots start at 0: with no entries COALESCE gives -1, plus one. With a highest slot of 4
        // the new entry takes 5, and gaps below it are not refilled.
        u = world.prepare(
            "INSERT INTO lobby_bag (role_id, slot, item_type, item_id, quantity, gain_time) VALUES (?1,"
            " (SELECT COALESCE(MAX(slot), -1) + 1 FROM lobby_bag WHERE role_id = ?1), ?2, ?3, ?4, ?5)");
        // An id that no list of the item table names is stored as kind 1, like the entries of
        // "Items".
        u.bind(1, role).bind(2, kind == tables.itemKinds.end() ? 1 : kind->second).bind(3, id).bind(4, n);
        u.bind(5, now);
    }
    if (!u.run()) return Failed("pieces not added");
    return std::nullopt;
}

std::optional<int64_t> Bought(WorldDatabase& world, int64_t role, int64_t offer) {
    auto q = world.prepare("SELECT batches FROM market_bought WHERE role_id = ?1 AND offer_id = ?2");
    q.bind(1, role).bind(2, offer);
    Step s = q.step();
    if (s == Step::Error) return std::nullopt;
    // No row means that the role has bought nothing of this offer under a limit yet, which counts
    // as 0 batches.
    return s == Step::Row ? q.integer(0) : 0;
}

// What the role may still buy of an offer: -1 unlimited; none when the look-up failed.
std::optional<int64_t> Remaining(WorldDatabase& world, int64_t role, const Json& offer) {
    // Counted in batches, not pieces. With a limit of 5 and 3 bought, 2 remain; if the limit is
    // lowered to 2 after that, the result is 0 and not -1, which would read as unlimited.
    int64_t limit = offer["limit"].get<int64_t>();
    if (limit == -1) return -1;
    auto bought = Bought(world, role, offer["id"].get<int64_t>());
    if (!bought) return std::nullopt;
    return limit > *bought ? limit - *bought : 0;
}

struct Request {
    const Json* market = nullptr;
    const Json* tab = nullptr;
};

// Sets refusal exactly when it returns none, so a caller can return it as it stands.
std::optional<Request> Setup(const RecordedRequest& req, const Json& state, const Content& content, bool buy,
                             ScriptedReply& refusal) {
    const Json* market = Chosen(state, content);
    if (!market) {
        refusal = Misconfigured("no market");
        return std::nullopt;
    }
    std::string_view prefix = buy ? kBuyPrefix : kSellPrefix;
    // The path has to begin with the side's prefix, as the patterns in Install demand; substr
    // would throw on a path shorter than that. What follows the prefix is the tab's name.
    const Json* tab = Tab(*market, buy ? "buy" : "sell", std::string_view(req.path).substr(prefix.size()));
    if (!tab) {
        refusal = Refused(404, "沒有這個商品分頁");
        return std::nullopt;
    }
    return Request{market, tab};
}

ScriptedReply BuyList(const RecordedRequest& req, Json& state, WorldDatabase& world, int64_t role,
                      const Content& content) {
    ScriptedReply refusal;
    auto r = Setup(req, state, content, true, refusal);
    if (!r) return refusal;
    OrderedJson list = OrderedJson::array();
    for (const auto& o : *r->tab) {
        auto remaining = Remaining(world, role, o);
        if (!remaining) return Failed("purchases not read");
        OrderedJson e;
        // OrderedJson keeps the keys in this order in the reply. The table's own limit is left out
        // because the role's remaining batches take its place.
        for (const char* key : {"id", "item_id", "item_type", "count", "currency", "coin", "off_coin", "off"})
            e[key] = o[key];
        e["limit"] = *remaining;
        list.push_back(std::move(e));
    }
    return ScriptedReply::Json(200, list);
}

// Sale offers have no limit, so the list is the same for every role and the database is not used.
ScriptedReply SellList(const RecordedRequest& req, Json& state, WorldDatabase&, int64_t,
                       const Content& content) {
    ScriptedReply refusal;
    auto r = Setup(req, state, content, false, refusal);
    if (!r) return refusal;
    OrderedJson list = OrderedJson::array();
    for (const auto& o : *r->tab) {
        OrderedJson e;
        for (const char* key : {"id", "item_id", "item_type", "count", "currency", "coin"}) e[key] = o[key];
        list.push_back(std::move(e));
    }
    return ScriptedReply::Json(200, list);
}

// The receipt's balances, after the trade.
std::optional<std::pair<int64_t, int64_t>> Balances(WorldDatabase& world, int64_t role) {
    auto coin = Balance(world, role, "coin");
    auto gold = Balance(world, role, "gold");
    if (!coin || !gold) return std::nullopt;
    return std::make_pair(*coin, *gold);
}

// The offer, the limit and the balance are checked before anything is written. Then the price is
// taken, the pieces are given, the batches are counted and the receipt is read.
ScriptedReply Buy(const RecordedRequest& req, Json& state, WorldDatabase& world, int64_t role,
                  const Content& content) {
    ScriptedReply refusal;
    auto r = Setup(req, state, content, true, refusal);
    if (!r) return refusal;
    auto trade = Trade(req.body);
    if (!trade)
        return Refused(
            400, "a JSON body {\"id\": n, \"count\": 1.." + std::to_string(M::kMaxBatches) + "} expected");
    const Json* offer = Offer(*r->tab, trade->first);
    if (!offer) return Refused(404, "沒有這個商品");
    const int64_t batches = trade->second;
    auto remaining = Remaining(world, role, *offer);
    if (!remaining) return Failed("purchases not read");
    // With 2 batches left, a request for 3 is refused as a whole; it is not cut down to 2.
    if (*remaining != -1 && *remaining < batches) return Refused(409, "已達購買上限");
    const std::string currency = (*offer)["currency"].get<std::string>();
    // An off_coin of 80 and 3 batches cost 240. The largest product, INT32_MAX times 100,000, is
    // about 2.1e14 and fits in 64 bits but not in 32.
    const int64_t price = (*offer)["off_coin"].get<int64_t>() * batches;
    auto balance = Balance(world, role, currency);
    if (!balance) return Failed("balance not read");
    if (*balance < price) return Refused(409, "餘額不足");
    // The price goes before the pieces are given, so that Give measures the room left after
    // payment. A role with a full balance can thus swap 100 coins for 100 of the same currency.
    if (!AddBalance(world, role, currency, -price)) return Failed("coins not taken");
    const std::string type = (*offer)["item_type"].get<std::string>();
    const int64_t item = (*offer)["item_id"].get<int64_t>();
    // May reach 100,000 times 100,000, or 1e10, which is past kMaxHolding; Give refuses such an
    // amount.
    const int64_t pieces = (*offer)["count"].get<int64_t>() * batches;
    if (auto failed = Give(world, role, type, item, pieces, content.tables)) return *failed;
    int64_t left = -1;
    // Purchases of an unlimited offer are not counted, so they do not weigh on a limit that the
    // offer gets later.
    if (*remaining != -1) {
        // The first purchase inserts the row and later ones add to it: 3 batches and then 2 make
        // 5. In the update, the bare name batches is the stored value.
        auto u = world.prepare(
            "INSERT INTO market_bought (role_id, offer_id, batches) VALUES (?1, ?2, ?3)"
            " ON CONFLICT (role_id, offer_id) DO UPDATE SET batches = batches + ?3");
        u.bind(1, role).bind(2, (*offer)["id"].get<int64_t>()).bind(3, batches);
        if (!u.run()) return Failed("purchase not kept");
        left = *remaining - batches;
    }
    // Read again instead of computed, because a "coin" offer changes a balance a second time
    // through Give.
    auto balances = Balances(world, role);
    if (!balances) return Failed("balance not read");
    OrderedJson receipt;
    receipt["balance_coin"] = balances->first;
    receipt["balance_gCoin"] = balances->second;
    receipt["count"] = pieces;
    receipt["item_id"] = item;
    receipt["item_type"] = type;
    receipt["limit"] = left;
    receipt["currency"] = currency;
    return ScriptedReply::Json(200, receipt);
}

// The mirror of Buy, without a limit: pieces leave the first holding and the pay goes to the
// balance in the offer's currency.
ScriptedReply Sell(const RecordedRequest& req, Json& state, WorldDatabase& world, int64_t role,
                   const Content& content) {
    ScriptedReply refusal;
    auto r = Setup(req, state, content, false, refusal);
    if (!r) return refusal;
    auto trade = Trade(req.body);
    if (!trade)
        return Refused(
            400, "a JSON body {\"id\": n, \"count\": 1.." + std::to_string(M::kMaxBatches) + "} expected");
    const Json* offer = Offer(*r->tab, trade->first);
    if (!offer) return Refused(404, "沒有這個商品");
    const int64_t batches = trade->second;
    const std::string type = (*offer)["item_type"].get<std::string>();
    const int64_t item = (*offer)["item_id"].get<int64_t>();
    const int64_t pieces = (*offer)["count"].get<int64_t>() * batches;
    auto holding = FirstHolding(world, role, type, item);
    if (!holding) return Failed("holding not read");
    // Just the first holding counts, and other entries of the same item are not added up. For a
    // pet the amount is its fragments, so a pet with 9 fragments can give 9 pieces and is itself
    // kept.
    if (!*holding || (*holding)->amount < pieces) return Refused(409, "數量不足");
    if (!AddToHolding(world, role, type, **holding, -pieces)) return Failed("pieces not taken");
    const std::string currency = (*offer)["currency"].get<std::string>();
    // The pay is per batch, not per piece: with a count of 5 and a coin of 20, 3 batches take 15
    // pieces and pay 60.
    const int64_t pay = (*offer)["coin"].get<int64_t>() * batches;
    auto balance = Balance(world, role, currency);
    if (!balance) return Failed("balance not read");
    if (pay > M::kMaxHolding - *balance) return Refused(409, "數量已達上限");
    if (!AddBalance(world, role, currency, pay)) return Failed("coins not paid");
    auto balances = Balances(world, role);
    if (!balances) return Failed("balance not read");
    OrderedJson receipt;
    receipt["balance_coin"] = balances->first;
    receipt["balance_gCoin"] = balances->second;
    receipt["coin"] = pay;
    receipt["count"] = pieces;
    receipt["item_id"] = item;
    receipt["item_type"] = type;
    receipt["currency"] = currency;
    return ScriptedReply::Json(200, receipt);
}

using Answer = ScriptedReply (*)(const RecordedRequest&, Json&, WorldDatabase&, int64_t, const Content&);

}  // namespace

std::filesystem::path MarketHandlers::ContentFile() {
    return std::filesystem::path(QV_CONTENT_DIR) / "servers" / "Market.json";
}

bool MarketHandlers::Valid(const Json& market) {
    return market.is_object() && ValidSide(market, "buy", true) && ValidSide(market, "sell", false);
}

std::optional<Json> MarketHandlers::Load(const std::filesystem::path& file, std::string* error) {
    // A name before :: is looked up among types and namespaces alone, so this reaches the
    // ContentFile of the included header and not this class's method of the same name.
    auto value = ContentFile::Read(file, kMaxContentBytes, error);
    if (!value) return std::nullopt;
    if (!Valid(*value)) {
        if (error) *error = file.string() + " is malformed";
        return std::nullopt;
    }
    return value;
}

void MarketHandlers::Install(LocalGameServer& server) {
    auto content = std::make_shared<Content>();
    std::string error;
    // A missing or malformed file does not stop the server. Requests are then answered from the
    // state's market, or as misconfigured when the state has none.
    content->market = Load(ContentFile(), &error);
    if (!content->market)
        engine::Log::Warning("local game server: a market only from a state's market: " + error);
    content->tables = LoadTables();
    const std::tuple<const char*, const char*, Answer> answers[] = {
        {"GET", "/home/market/commodity/buy/*", BuyList},
        {"POST", "/home/market/commodity/buy/*", Buy},
        {"GET", "/home/market/commodity/sell/*", SellList},
        {"POST", "/home/market/commodity/sell/*", Sell}};
    for (const auto& [method, path, answer] : answers) {
        // The handler outlives this call, so it copies the function pointer out of the local array
        // and shares ownership of the content.
        server.setWorldHandler(
            method, path,
            [answer = answer, content](const RecordedRequest& req, Json& state, WorldDatabase& world) {
                ScriptedReply refusal;
                auto role = LobbyHandlers::RoleOf(req, world, refusal);
                if (!role) return refusal;
                return answer(req, state, world, *role, *content);
            });
    }
}

}  // namespace qvtools
