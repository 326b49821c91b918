#include "gameserver/ParkHandlers.h"

#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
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
using P = ParkHandlers;

constexpr const char* kGame = "roulette";

ScriptedReply Refused(int status, const std::string& memo) {
    return ScriptedReply::ErrorRecord(status, std::to_string(status), "E-000-04", "Tip", memo, "0");
}

ScriptedReply Failed(const std::string& memo) {
    return ScriptedReply::ErrorRecord(500, "500", "E-000-04", "Tip", memo, "3,2");
}

struct Wheel {
    std::optional<Json> fileTable;
    std::mt19937_64 random{std::random_device{}()};
    std::optional<int64_t> seededWith;

    // The state's table when it holds one (none when that is malformed), else the file's.
    const Json* Table(const Json& state) const {
        auto entry = state.find("luckySpin");
        if (entry != state.end()) return P::ValidLuckySpin(*entry) ? &*entry : nullptr;
        return fileTable ? &*fileTable : nullptr;
    }

    double Unit(const Json& state) {
        auto seed = state.find("randomSeed");
        if (seed != state.end() && seed->is_number_integer() && seededWith != seed->get<int64_t>()) {
            seededWith = seed->get<int64_t>();
            random.seed(static_cast<uint64_t>(*seededWith));
        }
        return static_cast<double>(random() >> 11) * 0x1.0p-53;
    }
};

OrderedJson PrizeReply(const Json& p) {
    OrderedJson r;
    for (const char* key : {"id", "type", "count", "probability", "angel"}) r[key] = p[key];
    return r;
}

ScriptedReply Prizes(const Json& state, WorldDatabase&, int64_t, Wheel& wheel) {
    const Json* table = wheel.Table(state);
    if (!table) return ScriptedReply::ErrorRecord(500, "500", "E-000-03", "Tip", "no prize table", "0");
    OrderedJson items = OrderedJson::array();
    for (const auto& p : (*table)["Prizes"]) items.push_back(PrizeReply(p));
    return ScriptedReply::Json(200, OrderedJson{{"items", std::move(items)}});
}

ScriptedReply WinLog(const Json&, WorldDatabase& world, int64_t role, Wheel&) {
    auto q = world.prepare(
        "SELECT item_id, item_type, count, time FROM (SELECT id, item_id, item_type, count, time FROM"
        " park_wins WHERE role_id = ?1 AND game = ?2 ORDER BY id DESC LIMIT ?3) ORDER BY id");
    q.bind(1, role).bind(2, std::string(kGame)).bind(3, static_cast<int64_t>(P::kWinLogEntries));
    OrderedJson log = OrderedJson::array();
    Step s;
    while ((s = q.step()) == Step::Row) {
        OrderedJson e;
        e["item_id"] = q.integer(0);
        e["item_type"] = q.text(1);
        e["count"] = q.integer(2);
        e["time"] = q.text(3);
        log.push_back(std::move(e));
    }
    if (s != Step::Done) return Failed("win log not read");
    return ScriptedReply::Json(200, log);
}

ScriptedReply Spin(const Json& state, WorldDatabase& world, int64_t role, Wheel& wheel) {
    const Json* table = wheel.Table(state);
    if (!table) return ScriptedReply::ErrorRecord(500, "500", "E-000-03", "Tip", "no prize table", "0");
    auto silver = HomeEventHandlers::Holding(world, role, P::kCoinItemId);
    if (!silver) return Failed("coins not read");
    if (*silver < P::kSpinPrice) return Refused(409, "銀幣不足");
    if (!HomeEventHandlers::Spend(world, role, P::kCoinItemId, P::kSpinPrice))
        return Failed("coins not taken");
    const Json& prizes = (*table)["Prizes"];
    size_t index = P::Draw(prizes, wheel.Unit(state));
    const Json& prize = prizes[index];
    const auto type = prize["type"].get<std::string>();
    const auto id = prize["id"].get<int64_t>();
    const auto count = prize["count"].get<int64_t>();
    if (auto refused = HomeEventHandlers::GiveReward(world, role, type, id, count)) return *refused;
    auto logged = world.prepare(
        "INSERT INTO park_wins (role_id, game, item_id, item_type, count, time) VALUES (?1, ?2, ?3, ?4, ?5, "
        "?6)");
    logged.bind(1, role).bind(2, std::string(kGame)).bind(3, id).bind(4, type).bind(5, count);
    logged.bind(6, WorldAccounts::Now());
    if (!logged.run()) return Failed("win not logged");
    auto balance = world.prepare("SELECT coin, gold_coin FROM roles WHERE id = ?1");
    balance.bind(1, role);
    if (balance.step() != Step::Row) return Failed("balances not read");
    OrderedJson reply;
    reply["balance"] = OrderedJson{{"coin", balance.integer(0)}, {"gCoin", balance.integer(1)}};
    reply["item"] = OrderedJson{{"id", id}, {"type", type}, {"count", count}, {"index", index}};
    return ScriptedReply::Json(200, reply);
}

using Answer = ScriptedReply (*)(const Json&, WorldDatabase&, int64_t, Wheel&);

}  // namespace

bool ParkHandlers::ValidLuckySpin(const Json& table) {
    if (!table.is_object()) return false;
    auto prizes = table.find("Prizes");
    if (prizes == table.end() || !prizes->is_array() || prizes->size() != kSectors) return false;
    double total = 0;
    for (const auto& p : *prizes) {
        auto number = [&p](const char* key) { return p.contains(key) && p[key].is_number_integer(); };
        if (!p.is_object() || !number("id") || !number("count") || !number("angel") || !p.contains("type") ||
            !p["type"].is_string() || !p.contains("probability") || !p["probability"].is_number())
            return false;
        const auto type = p["type"].get<std::string>();
        const auto id = p["id"].get<int64_t>();
        const auto count = p["count"].get<int64_t>();
        const auto weight = p["probability"].get<double>();
        // The wheel shows coins and bag items; a currency is given as "coin".
        const bool currency =
            id == HomeEventHandlers::kCoinItemId || id == HomeEventHandlers::kGoldCoinItemId;
        if (type != (currency ? "coin" : "item") || id < 0 || id > INT32_MAX || count < 1 ||
            count > kMaxPrizeCount || !(weight >= 0 && weight <= kMaxWeight))
            return false;
        total += weight;
    }
    return total > 0;
}

size_t ParkHandlers::Draw(const Json& prizes, double unit) {
    double total = 0;
    for (const auto& p : prizes) total += p["probability"].get<double>();
    double at = unit * total;
    size_t last = 0;
    for (size_t i = 0; i < prizes.size(); ++i) {
        double w = prizes[i]["probability"].get<double>();
        if (w <= 0) continue;
        last = i;
        if (at < w) return i;
        at -= w;
    }
    return last;  // rounding at the top end
}

std::optional<Json> ParkHandlers::LoadLuckySpin(const std::string& file, std::string* error) {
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
    if (value.is_discarded() || !ValidLuckySpin(value)) {
        if (error) *error = file + " is malformed";
        return std::nullopt;
    }
    return value;
}

void ParkHandlers::Install(LocalGameServer& server) {
    auto wheel = std::make_shared<Wheel>();
    std::string error;
    wheel->fileTable = LoadLuckySpin(HomeEventHandlers::ContentFile("LuckySpin.json").string(), &error);
    if (!wheel->fileTable)
        engine::Log::Warning("local game server: the prize wheel only from a state's luckySpin: " + error);
    const std::tuple<const char*, const char*, Answer> answers[] = {
        {"GET", "/home/game/roulette", Prizes},
        {"GET", "/home/game/roulette/win", WinLog},
        {"POST", "/home/game/roulette", Spin}};
    for (const auto& [method, path, answer] : answers) {
        server.setWorldHandler(
            method, path,
            [answer = answer, wheel](const RecordedRequest& req, Json& state, WorldDatabase& world) {
                ScriptedReply refusal;
                auto role = LobbyHandlers::RoleOf(req, world, refusal);
                if (!role) return refusal;
                return answer(state, world, *role, *wheel);
            });
    }
}

}  // namespace qvtools
