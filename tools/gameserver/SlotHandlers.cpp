#include "gameserver/SlotHandlers.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <tuple>
#include <utility>

#include "engine/platform/Log.h"
#include "gameserver/HomeEventHandlers.h"
#include "gameserver/LobbyHandlers.h"
#include "gameserver/LocalGameServer.h"
#include "gameserver/WorldAccounts.h"
#include "gameserver/WorldDatabase.h"

namespace qvtools {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;
using Step = WorldDatabase::Statement::Step;
using S = SlotHandlers;

constexpr const char* kGame = "slot";

ScriptedReply Failed(const std::string& memo) {
    return ScriptedReply::ErrorRecord(500, "500", "E-000-04", "Tip", memo, "3,2");
}

ScriptedReply NoTable() {
    return ScriptedReply::ErrorRecord(500, "500", "E-000-03", "Tip", "no slot table", "0");
}

struct Machine {
    std::optional<Json> fileTable;
    std::mt19937_64 random{std::random_device{}()};
    std::optional<int64_t> seededWith;

    const Json* Table(const Json& state) const {
        auto entry = state.find("slot");
        if (entry != state.end()) return S::ValidTable(*entry) ? &*entry : nullptr;
        return fileTable ? &*fileTable : nullptr;
    }

    int64_t Symbol(const Json& state, size_t symbols) {
        auto seed = state.find("randomSeed");
        if (seed != state.end() && seed->is_number_integer() && seededWith != seed->get<int64_t>()) {
            seededWith = seed->get<int64_t>();
            random.seed(static_cast<uint64_t>(*seededWith));
        }
        return 1 + static_cast<int64_t>(random() % symbols);
    }
};

// The symbols in fid order.
std::vector<const Json*> Sorted(const Json& table) {
    std::vector<const Json*> out;
    for (const auto& s : table["Symbols"]) out.push_back(&s);
    std::sort(out.begin(), out.end(), [](const Json* a, const Json* b) {
        return (*a)["fid"].get<int64_t>() < (*b)["fid"].get<int64_t>();
    });
    return out;
}

ScriptedReply Prizes(const Json& state, WorldDatabase&, int64_t, Machine& machine) {
    const Json* table = machine.Table(state);
    if (!table) return NoTable();
    OrderedJson list = OrderedJson::array();
    for (const Json* s : Sorted(*table)) {
        OrderedJson r;
        for (const char* key : {"fid", "id", "item_type", "count"}) r[key] = (*s)[key];
        list.push_back(std::move(r));
    }
    return ScriptedReply::Json(200, OrderedJson{{"list", std::move(list)}});
}

ScriptedReply Log(const Json&, WorldDatabase& world, int64_t role, Machine&) {
    auto q = world.prepare(
        "SELECT item_id, item_type, count, time FROM (SELECT id, item_id, item_type, count, time FROM"
        " park_wins WHERE role_id = ?1 AND game = ?2 ORDER BY id DESC LIMIT ?3) ORDER BY id");
    q.bind(1, role).bind(2, std::string(kGame)).bind(3, static_cast<int64_t>(S::kLogEntries));
    OrderedJson list = OrderedJson::array();
    Step s;
    while ((s = q.step()) == Step::Row) {
        OrderedJson e;
        e["id"] = q.integer(0);
        e["item_type"] = q.text(1);
        e["count"] = q.integer(2);
        e["time"] = q.text(3);
        list.push_back(std::move(e));
    }
    if (s != Step::Done) return Failed("slot log not read");
    return ScriptedReply::Json(200, OrderedJson{{"list", std::move(list)}});
}

ScriptedReply Spin(const Json& state, WorldDatabase& world, int64_t role, Machine& machine) {
    const Json* table = machine.Table(state);
    if (!table) return NoTable();
    const int64_t price = (*table)["Price"].get<int64_t>();
    auto silver = HomeEventHandlers::Holding(world, role, HomeEventHandlers::kCoinItemId);
    if (!silver) return Failed("coins not read");
    if (*silver < price) return ScriptedReply::ErrorRecord(409, "409", "E-000-04", "Tip", "銀幣不足", "0");
    if (price > 0 && !HomeEventHandlers::Spend(world, role, HomeEventHandlers::kCoinItemId, price))
        return Failed("coins not taken");
    const std::vector<const Json*> symbols = Sorted(*table);
    std::vector<int64_t> reels;
    for (size_t i = 0; i < S::kReels; ++i) reels.push_back(machine.Symbol(state, symbols.size()));
    int64_t id = 0, count = 0;
    std::string type;
    if (auto won = S::WinningSymbol(reels)) {
        const Json& prize = *symbols[static_cast<size_t>(*won - 1)];
        id = prize["id"].get<int64_t>();
        type = prize["item_type"].get<std::string>();
        count = prize["count"].get<int64_t>();
        if (auto refused = HomeEventHandlers::GiveReward(world, role, type, id, count)) return *refused;
    }
    const std::string now = WorldAccounts::Now();
    auto logged = world.prepare(
        "INSERT INTO park_wins (role_id, game, item_id, item_type, count, time) VALUES (?1, ?2, ?3, ?4, ?5, "
        "?6)");
    logged.bind(1, role).bind(2, std::string(kGame)).bind(3, id).bind(4, type).bind(5, count).bind(6, now);
    if (!logged.run()) return Failed("spin not logged");
    auto balance = world.prepare("SELECT coin, gold_coin FROM roles WHERE id = ?1");
    balance.bind(1, role);
    if (balance.step() != Step::Row) return Failed("balances not read");
    OrderedJson reply;
    reply["fid"] = reels;
    reply["id"] = id;
    reply["item_type"] = type;
    reply["count"] = count;
    reply["time"] = now;
    reply["balance"] = OrderedJson{{"coin", balance.integer(0)}, {"gCoin", balance.integer(1)}};
    return ScriptedReply::Json(200, reply);
}

using Answer = ScriptedReply (*)(const Json&, WorldDatabase&, int64_t, Machine&);

}  // namespace

bool SlotHandlers::ValidTable(const Json& table) {
    if (!table.is_object()) return false;
    auto price = table.find("Price");
    if (price == table.end() || !price->is_number_integer() || price->get<int64_t>() < 0 ||
        price->get<int64_t>() > kMaxPrice)
        return false;
    auto symbols = table.find("Symbols");
    if (symbols == table.end() || !symbols->is_array() || symbols->empty() || symbols->size() > kMaxSymbols)
        return false;
    std::vector<bool> seen(symbols->size() + 1, false);
    for (const auto& s : *symbols) {
        auto number = [&s](const char* key) { return s.contains(key) && s[key].is_number_integer(); };
        if (!s.is_object() || !number("fid") || !number("id") || !number("count") ||
            !s.contains("item_type") || !s["item_type"].is_string())
            return false;
        const auto fid = s["fid"].get<int64_t>();
        const auto id = s["id"].get<int64_t>();
        const auto count = s["count"].get<int64_t>();
        if (fid < 1 || fid > static_cast<int64_t>(symbols->size()) || seen[static_cast<size_t>(fid)])
            return false;
        seen[static_cast<size_t>(fid)] = true;
        const bool currency =
            id == HomeEventHandlers::kCoinItemId || id == HomeEventHandlers::kGoldCoinItemId;
        if (s["item_type"].get<std::string>() != (currency ? "coin" : "item") || id < 0 || id > INT32_MAX ||
            count < 1 || count > kMaxPrizeCount)
            return false;
    }
    return true;
}

std::optional<int64_t> SlotHandlers::WinningSymbol(const std::vector<int64_t>& reels) {
    if (reels.empty()) return std::nullopt;
    for (int64_t r : reels)
        if (r != reels.front()) return std::nullopt;
    return reels.front();
}

std::optional<Json> SlotHandlers::LoadTable(const std::string& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read " + file;
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (text.str().size() > kMaxContentBytes) {
        if (error) *error = file + " is too large";
        return std::nullopt;
    }
    Json value = Json::parse(text.str(), nullptr, false);
    if (value.is_discarded() || !ValidTable(value)) {
        if (error) *error = file + " is malformed";
        return std::nullopt;
    }
    return value;
}

void SlotHandlers::Install(LocalGameServer& server) {
    auto machine = std::make_shared<Machine>();
    std::string error;
    machine->fileTable = LoadTable(HomeEventHandlers::ContentFile("Slot.json").string(), &error);
    if (!machine->fileTable)
        engine::Log::Warning("local game server: the slot machine only from a state's slot: " + error);
    const std::tuple<const char*, const char*, Answer> answers[] = {{"GET", "/home/game/slot", Prizes},
                                                                    {"GET", "/home/game/slot/win", Log},
                                                                    {"POST", "/home/game/slot", Spin}};
    for (const auto& [method, path, answer] : answers) {
        server.setWorldHandler(
            method, path,
            [answer = answer, machine](const RecordedRequest& req, Json& state, WorldDatabase& world) {
                ScriptedReply refusal;
                auto role = LobbyHandlers::RoleOf(req, world, refusal);
                if (!role) return refusal;
                return answer(state, world, *role, *machine);
            });
    }
}

}  // namespace qvtools
