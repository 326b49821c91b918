/*
 * Answers the ping and the client's version check, and registers every area's handlers on the
 * server through Install. The version check reads the client's x-ver header, compares it part by
 * part with the "latest" and "minimum" texts in the shared state, and replies whether an update is
 * offered or forced. DefaultState supplies a state that these answers can start from.
 */
#include "gameserver/GameHandlers.h"

#include <optional>
#include <string>
#include <vector>

#include "gameserver/ChapterHandlers.h"
#include "gameserver/EpisodeHandlers.h"
#include "gameserver/FarmHandlers.h"
#include "gameserver/HomeEventHandlers.h"
#include "gameserver/ItemUseHandlers.h"
#include "gameserver/LobbyHandlers.h"
#include "gameserver/LocalGameServer.h"
#include "gameserver/LoginHandlers.h"
#include "gameserver/MallHandlers.h"
#include "gameserver/MarketHandlers.h"
#include "gameserver/ParkHandlers.h"
#include "gameserver/PetHandlers.h"
#include "gameserver/RoleHandlers.h"
#include "gameserver/SlotHandlers.h"

namespace qvtools {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// "1.2.10" -> {1, 2, 10}; nothing for an empty part, a non-digit or an oversized text.
std::optional<std::vector<unsigned long>> ParseVersion(const std::string& text) {
    if (text.empty() || text.size() > GameHandlers::kMaxVersionBytes) return std::nullopt;
    std::vector<unsigned long> parts;
    unsigned long value = 0;
    size_t digits = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        // The end of the text is handled like a closing dot, so the last part is stored by the
        // same branch. In "1..2" or "1." a part ends with no digits and the text is refused.
        if (i == text.size() || text[i] == '.') {
            if (digits == 0 || parts.size() == GameHandlers::kMaxVersionParts) return std::nullopt;
            parts.push_back(value);
            value = 0;
            digits = 0;
        } else if (text[i] >= '0' && text[i] <= '9') {
            // Nine digits keep a part at 999,999,999 or less, which fits even a 32-bit unsigned
            // long. Leading zeros count as digits too.
            if (++digits > 9) return std::nullopt;
            value = value * 10 + static_cast<unsigned long>(text[i] - '0');
        } else {
            return std::nullopt;
        }
    }
    return parts;
}

// Missing parts count as 0, so "1.0" equals "1.0.0".
bool Older(const std::vector<unsigned long>& a, const std::vector<unsigned long>& b) {
    // Parts are compared as numbers from the left and the first difference decides: 1.2.10 is
    // newer than 1.2.9.
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        unsigned long x = i < a.size() ? a[i] : 0, y = i < b.size() ? b[i] : 0;
        if (x != y) return x < y;
    }
    return false;
}

// A missing key and a value that is not a string both read as empty, so callers need no type
// checks.
std::string Text(const Json& obj, const char* key) {
    auto it = obj.find(key);
    return it != obj.end() && it->is_string() ? it->get<std::string>() : std::string();
}

ScriptedReply BadRequest(const std::string& memo) {
    return ScriptedReply::ErrorRecord(400, "400", "E-000-04", "Tip", memo, "0");
}

ScriptedReply Ping(const RecordedRequest&, Json&) { return ScriptedReply::Json(200, OrderedJson::object()); }

ScriptedReply AppVersion(const RecordedRequest& req, Json& state) {
    // A repeated header is refused as well, since it would be unclear which version counts.
    if (req.headerCount("x-ver") != 1) return BadRequest("one x-ver header expected");
    auto client = ParseVersion(req.header("x-ver"));
    if (!client) return BadRequest("x-ver is not a version");

    // Static, so that the reference below can bind to it when the state has no version object.
    static const Json kNone = Json::object();
    auto found = state.find("version");
    const Json& version = found != state.end() && found->is_object() ? *found : kNone;
    std::string latestText = Text(version, "latest");
    std::string minimumText = Text(version, "minimum");
    bool isNew = false, isForced = false;
    // With no latest version, the minimum is not looked at either: both flags stay false and the
    // reply returns the client's own version.
    if (!latestText.empty()) {
        auto latest = ParseVersion(latestText);
        // An empty minimum becomes 0, and no version is older than that, so the update is never
        // forced.
        auto minimum = minimumText.empty()
                           ? std::optional<std::vector<unsigned long>>(std::vector<unsigned long>{0})
                           : ParseVersion(minimumText);
        // The client's text was checked above, so a failure here lies in the server's state and is
        // a 500, not a 400.
        if (!latest || !minimum)
            return ScriptedReply::ErrorRecord(500, "500", "E-000-03", "Tip", "version state is not valid",
                                              "0");
        isNew = Older(*client, *latest);
        // With latest 1.2.0 and minimum 1.1.0, a 1.0 client is forced, 1.1 is only offered the
        // update, and 1.2 gets neither. A minimum above latest does not force a client that
        // already has latest.
        isForced = isNew && Older(*client, *minimum);
    }
    OrderedJson reply;
    reply["Ver"] = latestText.empty() ? req.header("x-ver") : latestText;
    reply["Time"] = Text(version, "time");
    reply["IsNewVer"] = isNew;
    reply["IsForceUpdate"] = isForced;
    return ScriptedReply::Json(200, reply);
}

}  // namespace

Json GameHandlers::DefaultState() {
    return Json{{"version", VersionState("1.0.0", "1.0.0")},
                {"token", ""},
                {"annc", LoginHandlers::DefaultAnnouncements()}};
}

Json GameHandlers::VersionState(const std::string& latest, const std::string& minimum) {
    return Json{{"latest", latest}, {"minimum", minimum}, {"time", "2025-01-01 00:00:00"}};
}

// GET /ping and GET /login/ver need only the request and the JSON state; the areas below register
// their own paths. A new area has to be added here to be reachable.
void GameHandlers::Install(LocalGameServer& server) {
    server.setHandler("GET", "/ping", Ping);
    server.setHandler("GET", "/login/ver", AppVersion);
    LoginHandlers::Install(server);
    RoleHandlers::Install(server);
    LobbyHandlers::Install(server);
    FarmHandlers::Install(server);
    PetHandlers::Install(server);
    HomeEventHandlers::Install(server);
    MallHandlers::Install(server);
    ItemUseHandlers::Install(server);
    ParkHandlers::Install(server);
    SlotHandlers::Install(server);
    EpisodeHandlers::Install(server);
    ChapterHandlers::Install(server);
    MarketHandlers::Install(server);
}

}  // namespace qvtools
