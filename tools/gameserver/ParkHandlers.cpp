/*
 * Runs the park's prize wheel: it shows the prizes, lists a role's recent wins and plays a paid
 * spin. Install makes one ParkGame for all three routes, with ValidLuckySpin judging both the
 * file's table and the state's. Spin takes the price, draws a sector by weight, gives the prize
 * and logs the win, which WinLog later reads back. The draw relies on the validator's promise that
 * the weights are not negative and add up to more than zero.
 */
#include "gameserver/ParkHandlers.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/platform/Log.h"
#include "gameserver/HandlerBasics.h"
#include "gameserver/HomeEventHandlers.h"
#include "gameserver/ParkGame.h"
#include "gameserver/WorldAccounts.h"

namespace qvtools {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;
using P = ParkHandlers;
namespace HB = HandlerBasics;

// Marks the wheel's rows in the shared win log; Spin writes and WinLog reads under this same name.
constexpr const char* kGame = "roulette";

ScriptedReply NoTable() { return HB::Misconfigured("no prize table"); }

// A uniform draw in [0, 1).
double Unit(ParkGame& wheel, const Json& state) {
    // The shift keeps the top 53 bits, as many as a double holds exactly, and the factor is 2 to
    // the power -53. A raw value of 2^63 gives 0.5, and the largest gives just under 1, never 1
    // itself.
    return static_cast<double>(wheel.Next(state) >> 11) * 0x1.0p-53;
}

OrderedJson PrizeReply(const Json& p) {
    OrderedJson r;
    for (const char* key : {"id", "type", "count", "probability", "angel"}) r[key] = p[key];
    return r;
}

ScriptedReply Prizes(const Json& state, WorldDatabase&, int64_t, ParkGame& wheel) {
    const Json* table = wheel.Table(state);
    if (!table) return NoTable();
    OrderedJson items = OrderedJson::array();
    for (const auto& p : (*table)["Prizes"]) items.push_back(PrizeReply(p));
    return ScriptedReply::Json(200, OrderedJson{{"items", std::move(items)}});
}

ScriptedReply WinLog(const Json&, WorldDatabase& world, int64_t role, ParkGame&) {
    auto log = ParkGame::RecentWins(world, role, kGame, P::kWinLogEntries, "item_id");
    if (!log) return HB::Failed("win log not read");
    return ScriptedReply::Json(200, *log);
}

ScriptedReply Spin(const Json& state, WorldDatabase& world, int64_t role, ParkGame& wheel) {
    const Json* table = wheel.Table(state);
    if (!table) return NoTable();
    auto silver = HomeEventHandlers::Holding(world, role, P::kCoinItemId);
    if (!silver) return HB::Failed("coins not read");
    if (*silver < P::kSpinPrice) return HB::Refused(409, "銀幣不足");
    // Payment comes before the draw, so a refused spin uses up no random number and a seeded
    // sequence stays in step with the paid spins.
    if (!HomeEventHandlers::Spend(world, role, P::kCoinItemId, P::kSpinPrice))
        return HB::Failed("coins not taken");
    const Json& prizes = (*table)["Prizes"];
    size_t index = P::Draw(prizes, Unit(wheel, state));
    const Json& prize = prizes[index];
    const auto type = prize["type"].get<std::string>();
    const auto id = prize["id"].get<int64_t>();
    const auto count = prize["count"].get<int64_t>();
    if (auto refused = HomeEventHandlers::GiveReward(world, role, type, id, count)) return *refused;
    if (!ParkGame::LogWin(world, role, kGame, id, type, count, WorldAccounts::Now()))
        return HB::Failed("win not logged");
    auto balance = ParkGame::Balance(world, role);
    if (!balance) return HB::Failed("balances not read");
    OrderedJson reply;
    reply["balance"] = std::move(*balance);
    // The index is the prize's place in the table, counted from 0 in the same order as the list
    // from Prizes. It tells apart two sectors that hold the same prize.
    reply["item"] = OrderedJson{{"id", id}, {"type", type}, {"count", count}, {"index", index}};
    return ScriptedReply::Json(200, reply);
}

}  // namespace

bool ParkHandlers::ValidLuckySpin(const Json& table) {
    if (!table.is_object()) return false;
    auto prizes = table.find("Prizes");
    if (prizes == table.end() || !prizes->is_array() || prizes->size() != kSectors) return false;
    double total = 0;
    for (const auto& p : *prizes) {
        // Looks for the key before reading it, because the const operator[] must not be given a
        // missing one. It is first called after the is_object test below.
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
        // The type has to agree with the id: the two currency items need "coin" and all others
        // "item". The weight test is negated as a whole so that a NaN would fail it too.
        if (type != (currency ? "coin" : "item") || id < 0 || id > INT32_MAX || count < 1 ||
            count > kMaxPrizeCount || !(weight >= 0 && weight <= kMaxWeight))
            return false;
        total += weight;
    }
    // Single weights may be 0, but not all of them, or Draw would have no sector to land on.
    return total > 0;
}

// Walks the sectors and takes each weight off the drawn point until the point falls inside one.
// With weights 1, 0, 3 and a unit of 0.5 the point is 2: the first sector leaves 1, the second is
// skipped, and 1 is less than 3, so the result is 2.
size_t ParkHandlers::Draw(const Json& prizes, double unit) {
    double total = 0;
    for (const auto& p : prizes) total += p["probability"].get<double>();
    double at = unit * total;
    size_t last = 0;
    for (size_t i = 0; i < prizes.size(); ++i) {
        double w = prizes[i]["probability"].get<double>();
        if (w <= 0) continue;
        // Remembers the last sector with a weight, so that the fallback cannot return one that
        // should never win.
        last = i;
        if (at < w) return i;
        at -= w;
    }
    return last;  // rounding at the top end
}

std::optional<Json> ParkHandlers::LoadLuckySpin(const std::string& file, std::string* error) {
    return ParkGame::LoadTable(file, kMaxContentBytes, ValidLuckySpin, error);
}

void ParkHandlers::Install(LocalGameServer& server) {
    // The name is the key of the state entry that can replace the file's table.
    auto wheel = std::make_shared<ParkGame>("luckySpin", ValidLuckySpin);
    std::string error;
    wheel->fileTable = LoadLuckySpin(HomeEventHandlers::ContentFile("LuckySpin.json").string(), &error);
    if (!wheel->fileTable)
        engine::Log::Warning("local game server: the prize wheel only from a state's luckySpin: " + error);
    const ParkGame::Route routes[] = {{"GET", "/home/game/roulette", Prizes},
                                      {"GET", "/home/game/roulette/win", WinLog},
                                      {"POST", "/home/game/roulette", Spin}};
    ParkGame::Serve(server, wheel, routes);
}

}  // namespace qvtools
