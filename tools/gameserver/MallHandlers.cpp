#include "gameserver/MallHandlers.h"

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/platform/Log.h"
#include "gameserver/ContentFile.h"
#include "gameserver/HomeEventHandlers.h"
#include "gameserver/LobbyHandlers.h"
#include "gameserver/LocalGameServer.h"
#include "gameserver/WorldDatabase.h"

namespace qvtools {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;
using M = MallHandlers;

constexpr std::string_view kPrefix = "/home/mall/";

ScriptedReply Refused(int status, const std::string& memo) {
    return ScriptedReply::ErrorRecord(status, std::to_string(status), "E-000-04", "Tip", memo, "0");
}

ScriptedReply Failed(const std::string& memo) {
    return ScriptedReply::ErrorRecord(500, "500", "E-000-04", "Tip", memo, "3,2");
}

ScriptedReply Misconfigured(const std::string& memo) {
    return ScriptedReply::ErrorRecord(500, "500", "E-000-03", "Tip", memo, "0");
}

const Json* Member(const Json& obj, const char* key) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

std::optional<int64_t> Integer(const Json& obj, const char* key, int64_t low, int64_t high) {
    const Json* v = Member(obj, key);
    if (!v || !v->is_number_integer()) return std::nullopt;
    if (v->is_number_unsigned() && v->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
    int64_t n = v->get<int64_t>();
    if (n < low || n > high) return std::nullopt;
    return n;
}

bool IsCurrency(int64_t id) {
    return id == HomeEventHandlers::kGoldCoinItemId || id == HomeEventHandlers::kCoinItemId;
}

bool ValidRow(const Json& row) {
    const Json* type = Member(row, "item_type");
    const Json* costType = Member(row, "cost_item_type");
    auto item = Integer(row, "item_id", 0, INT32_MAX);
    auto count = Integer(row, "count", 1, M::kMaxRewardCount);
    auto cost = Integer(row, "cost_item_id", 0, INT32_MAX);
    if (!Integer(row, "id", 0, INT32_MAX) || !type || !type->is_string() || !costType ||
        !costType->is_string() || !item || !count || !cost ||
        !Integer(row, "cost_count", 1, M::kMaxCostCount))
        return false;
    // The mall pays from the bag alone: the client judges a row by its bag entry.
    if (IsCurrency(*cost) || *costType != "item") return false;
    if (*type == "coin") return IsCurrency(*item);
    if (*type == "pet") return *count <= M::kMaxPetReward;
    return *type == "item";
}

const Json* Chosen(const Json& state, const std::optional<Json>& file) {
    auto entry = state.find("mallEvents");
    if (entry != state.end()) return M::Valid(*entry) ? &*entry : nullptr;
    return file ? &*file : nullptr;
}

const Json* FindMall(const Json& malls, std::string_view id) {
    for (const auto& m : malls["Malls"])
        if (m["ID"].get_ref<const std::string&>() == id) return &m;
    return nullptr;
}

OrderedJson RowReply(const Json& row, int64_t count, int64_t costCount) {
    OrderedJson r;
    r["id"] = row["id"];
    r["item_id"] = row["item_id"];
    r["count"] = count;
    r["cost_item_id"] = row["cost_item_id"];
    r["cost_count"] = costCount;
    r["item_type"] = row["item_type"];
    r["cost_item_type"] = row["cost_item_type"];
    return r;
}

ScriptedReply Table(const RecordedRequest& req, const Json& malls) {
    std::string_view id = std::string_view(req.path).substr(kPrefix.size());
    if (!M::ValidEventId(id)) return Refused(400, "an event ID expected");
    const Json* mall = FindMall(malls, id);
    if (!mall) return Refused(404, "沒有這個活動");
    OrderedJson list = OrderedJson::array();
    for (const auto& row : (*mall)["List"])
        list.push_back(RowReply(row, row["count"].get<int64_t>(), row["cost_count"].get<int64_t>()));
    return ScriptedReply::Json(200, OrderedJson{{"List", std::move(list)}});
}

ScriptedReply Redeem(const RecordedRequest& req, const Json& malls, WorldDatabase& world, int64_t role) {
    std::string_view rest = std::string_view(req.path).substr(kPrefix.size());
    std::vector<std::string_view> parts;
    for (size_t from = 0;;) {
        size_t slash = rest.find('/', from);
        parts.push_back(
            rest.substr(from, slash == std::string_view::npos ? std::string_view::npos : slash - from));
        if (slash == std::string_view::npos || parts.size() > 3) break;
        from = slash + 1;
    }
    if (parts.size() != 3 || !M::ValidEventId(parts[0]))
        return Refused(400, "/home/mall/<event>/<cost item>/<batches> expected");
    auto costItem = M::ParseCount(parts[1], M::kMaxItemIdDigits);
    auto batches = M::ParseCount(parts[2], M::kMaxBatchDigits);
    if (!costItem) return Refused(400, "a cost item ID expected");
    if (!batches || *batches < 1 || *batches > M::kMaxBatches)
        return Refused(400, "batches of 1.." + std::to_string(M::kMaxBatches) + " expected");
    const Json* mall = FindMall(malls, parts[0]);
    if (!mall) return Refused(404, "沒有這個活動");
    const Json* row = nullptr;
    for (const auto& r : (*mall)["List"])
        if (r["cost_item_id"].get<int64_t>() == *costItem) row = &r;
    if (!row) return Refused(404, "沒有這個兌換項目");

    const std::string& rewardType = (*row)["item_type"].get_ref<const std::string&>();
    int64_t given = (*row)["count"].get<int64_t>() * *batches;
    // Each pet is a record of its own: a redemption makes only so many.
    if (rewardType == "pet" && given > M::kMaxPetsGiven)
        return Refused(409, "at most " + std::to_string(M::kMaxPetsGiven) + " pets a redemption");
    int64_t cost = (*row)["cost_count"].get<int64_t>() * *batches;
    auto held = HomeEventHandlers::Holding(world, role, *costItem);
    if (!held) return Failed("holding not read");
    if (*held < cost) return Refused(409, "數量不足");
    if (!HomeEventHandlers::Spend(world, role, *costItem, cost)) return Failed("cost not taken");
    if (auto failed =
            HomeEventHandlers::GiveReward(world, role, rewardType, (*row)["item_id"].get<int64_t>(), given))
        return *failed;
    return ScriptedReply::Json(200, RowReply(*row, given, *held - cost));
}

}  // namespace

std::optional<Json> MallHandlers::Load(const std::filesystem::path& file, std::string* error) {
    auto value = ContentFile::Read(file, kMaxContentBytes, error);
    if (!value) return std::nullopt;
    if (!Valid(*value)) {
        if (error) *error = file.string() + " is malformed";
        return std::nullopt;
    }
    return value;
}

bool MallHandlers::Valid(const Json& malls) {
    const Json* list = Member(malls, "Malls");
    if (!list || !list->is_array() || list->size() > kMaxEvents) return false;
    std::set<std::string> ids;
    for (const auto& m : *list) {
        const Json* id = Member(m, "ID");
        const Json* rows = Member(m, "List");
        if (!id || !id->is_string() || !ValidEventId(id->get_ref<const std::string&>()) ||
            !ids.insert(id->get<std::string>()).second || !rows || !rows->is_array() ||
            rows->size() > kMaxRows)
            return false;
        std::set<int64_t> costItems;
        for (const auto& row : *rows)
            if (!ValidRow(row) || !costItems.insert(row["cost_item_id"].get<int64_t>()).second) return false;
    }
    return true;
}

bool MallHandlers::ValidEventId(std::string_view text) {
    if (text.empty() || text.size() > kMaxEventIdBytes) return false;
    for (char c : text) {
        bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
                  c == '_';
        if (!ok) return false;
    }
    return true;
}

std::optional<int64_t> MallHandlers::ParseCount(std::string_view text, size_t maxDigits) {
    if (text.empty() || text.size() > maxDigits || (text.size() > 1 && text[0] == '0')) return std::nullopt;
    int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

void MallHandlers::Install(LocalGameServer& server) {
    std::string error;
    auto file = std::make_shared<const std::optional<Json>>(
        Load(std::filesystem::path(QV_CONTENT_DIR) / "servers" / "MallEvents.json", &error));
    if (!*file)
        engine::Log::Warning("local game server: mall events only from a state's mallEvents: " + error);

    using Answer = ScriptedReply (*)(const RecordedRequest&, const Json&, WorldDatabase&, int64_t);
    static constexpr Answer kTable = [](const RecordedRequest& req, const Json& malls, WorldDatabase&,
                                        int64_t) { return Table(req, malls); };
    const std::tuple<const char*, Answer> answers[] = {{"GET", kTable}, {"PUT", Redeem}};
    for (const auto& [method, answer] : answers) {
        server.setWorldHandler(
            method, "/home/mall/*",
            [answer = answer, file](const RecordedRequest& req, Json& state, WorldDatabase& world) {
                ScriptedReply refusal;
                auto role = LobbyHandlers::RoleOf(req, world, refusal);
                if (!role) return refusal;
                const Json* malls = Chosen(state, *file);
                if (!malls) return Misconfigured("no mall events");
                return answer(req, *malls, world, *role);
            });
    }
}

}  // namespace qvtools
