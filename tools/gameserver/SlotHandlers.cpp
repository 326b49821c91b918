#include "gameserver/SlotHandlers.h"

#include <algorithm>
#include <memory>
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
using S = SlotHandlers;
namespace HB = HandlerBasics;

constexpr const char* kGame = "slot";

ScriptedReply NoTable() { return HB::Misconfigured("no slot table"); }

// The symbols in fid order.
std::vector<const Json*> Sorted(const Json& table) {
    std::vector<const Json*> out;
    for (const auto& s : table["Symbols"]) out.push_back(&s);
    std::sort(out.begin(), out.end(), [](const Json* a, const Json* b) {
        return (*a)["fid"].get<int64_t>() < (*b)["fid"].get<int64_t>();
    });
    return out;
}

ScriptedReply Prizes(const Json& state, WorldDatabase&, int64_t, ParkGame& machine) {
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

ScriptedReply Log(const Json&, WorldDatabase& world, int64_t role, ParkGame&) {
    auto list = ParkGame::RecentWins(world, role, kGame, S::kLogEntries, "id");
    if (!list) return HB::Failed("slot log not read");
    return ScriptedReply::Json(200, OrderedJson{{"list", std::move(*list)}});
}

ScriptedReply Spin(const Json& state, WorldDatabase& world, int64_t role, ParkGame& machine) {
    const Json* table = machine.Table(state);
    if (!table) return NoTable();
    const int64_t price = (*table)["Price"].get<int64_t>();
    auto silver = HomeEventHandlers::Holding(world, role, HomeEventHandlers::kCoinItemId);
    if (!silver) return HB::Failed("coins not read");
    if (*silver < price) return HB::Refused(409, "銀幣不足");
    if (price > 0 && !HomeEventHandlers::Spend(world, role, HomeEventHandlers::kCoinItemId, price))
        return HB::Failed("coins not taken");
    const std::vector<const Json*> symbols = Sorted(*table);
    std::vector<int64_t> reels;
    for (size_t i = 0; i < S::kReels; ++i)
        reels.push_back(1 + static_cast<int64_t>(machine.Next(state) % symbols.size()));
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
    if (!ParkGame::LogWin(world, role, kGame, id, type, count, now)) return HB::Failed("spin not logged");
    auto balance = ParkGame::Balance(world, role);
    if (!balance) return HB::Failed("balances not read");
    OrderedJson reply;
    reply["fid"] = reels;
    reply["id"] = id;
    reply["item_type"] = type;
    reply["count"] = count;
    reply["time"] = now;
    reply["balance"] = std::move(*balance);
    return ScriptedReply::Json(200, reply);
}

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
    return ParkGame::LoadTable(file, kMaxContentBytes, ValidTable, error);
}

void SlotHandlers::Install(LocalGameServer& server) {
    auto machine = std::make_shared<ParkGame>("slot", ValidTable);
    std::string error;
    machine->fileTable = LoadTable(HomeEventHandlers::ContentFile("Slot.json").string(), &error);
    if (!machine->fileTable)
        engine::Log::Warning("local game server: the slot machine only from a state's slot: " + error);
    const ParkGame::Route routes[] = {{"GET", "/home/game/slot", Prizes},
                                      {"GET", "/home/game/slot/win", Log},
                                      {"POST", "/home/game/slot", Spin}};
    ParkGame::Serve(server, machine, routes);
}

}  // namespace qvtools
