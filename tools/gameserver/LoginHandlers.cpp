#include "gameserver/LoginHandlers.h"

#include <regex>
#include <string>

#include "gameserver/FormFields.h"
#include "gameserver/LocalGameServer.h"
#include "gameserver/WorldAccounts.h"

namespace qvtools {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;
using Account = WorldAccounts::Account;

// The client's own field checks on the registration page.
const std::regex kEmailPattern(R"(^[\w\.]{1,32}@[a-zA-Z0-9]{1,20}\.[a-zA-Z0-9]{1,20}(.[a-zA-Z0-9]{1,20})?$)");
const std::regex kPasswordPattern(R"(^(?=.*[A-Za-z])(?=.*\d)[A-Za-z\d]{8,20}$)");

std::string Text(const Json& obj, const char* key) {
    auto it = obj.find(key);
    return it != obj.end() && it->is_string() ? it->get<std::string>() : std::string();
}

ScriptedReply BadRequest(const std::string& memo) {
    return ScriptedReply::ErrorRecord(400, "400", "E-000-04", "Tip", memo, "0");
}

// The same answer for an unknown e-mail and a wrong password, so that a caller learns no more.
ScriptedReply Refused() {
    return ScriptedReply::ErrorRecord(401, "401", "E-001-01", "Tip", "帳號或密碼錯誤，請重新登入", "0");
}

ScriptedReply Failed(const std::string& memo) {
    return ScriptedReply::ErrorRecord(500, "500", "E-000-04", "Tip", memo, "0");
}

std::string DisplayName(const Account& a) {
    if (a.guest) return "Guest" + std::to_string(a.id);
    return a.email.substr(0, a.email.find('@'));
}

// LoginResponse_JsonBundle: every field a string.
ScriptedReply SignIn(WorldDatabase& world, Json& state, const std::string& email, const std::string& password,
                     int iterations) {
    if (email.size() > WorldAccounts::kMaxEmailBytes || password.size() > WorldAccounts::kMaxPasswordBytes)
        return Refused();
    auto seed = state.find("world");
    if (seed != state.end() && !WorldAccounts::Seed(world, *seed, iterations))
        return Failed("world seed failed");
    auto account = WorldAccounts::SignIn(world, email, password);
    if (!account) return world.failed() ? Failed("login failed") : Refused();
    auto token = WorldAccounts::OpenSession(world, account->id);
    if (!token) return Failed("no session");
    OrderedJson reply;
    reply["Token"] = *token;
    reply["UserID"] = std::to_string(account->id);
    reply["Wallet"] = "0";
    reply["Referral"] = "";
    reply["Res"] = "";
    reply["TName"] = DisplayName(*account);
    reply["RegTime"] = account->created;
    return ScriptedReply::Json(200, reply);
}

std::optional<Json> JsonObject(const std::string& body) {
    Json parsed = Json::parse(body, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    return parsed;
}

ScriptedReply DevelopmentLogin(const RecordedRequest& req, Json& state, WorldDatabase& world,
                               int iterations) {
    auto body = JsonObject(req.body);
    if (!body) return BadRequest("a JSON login record expected");
    return SignIn(world, state, Text(*body, "Mail"), Text(*body, "PW"), iterations);
}

ScriptedReply FormLogin(const RecordedRequest& req, Json& state, WorldDatabase& world, int iterations) {
    auto form = FormFields::Parse(req.body);
    if (!form || !form->has("email") || !form->has("password"))
        return BadRequest("email and password expected");
    return SignIn(world, state, form->value("email"), form->value("password"), iterations);
}

// GuestLogin_JsonBundle: UserID a number, Wallet a float.
ScriptedReply GuestLogin(const RecordedRequest& req, Json&, WorldDatabase& world) {
    auto body = JsonObject(req.body);
    if (!body) return BadRequest("a JSON guest record expected");
    std::string device = Text(*body, "Device");
    if (device.size() > WorldAccounts::kMaxDeviceBytes) return BadRequest("device too long");
    auto account = WorldAccounts::Guest(world, device);
    if (!account) return Failed("no guest account");
    auto token = WorldAccounts::OpenSession(world, account->id);
    if (!token) return Failed("no session");
    OrderedJson reply;
    reply["Token"] = *token;
    reply["UserID"] = account->id;
    reply["Wallet"] = 0.0;
    reply["Referral"] = "";
    reply["TName"] = DisplayName(*account);
    reply["RegTime"] = account->created;
    return ScriptedReply::Json(200, reply);
}

ScriptedReply Register(const RecordedRequest& req, Json&, WorldDatabase& world, int iterations) {
    auto form = FormFields::Parse(req.body);
    if (!form) return BadRequest("a form body expected");
    std::string email = form->value("email"), password = form->value("password");
    if (email.size() > WorldAccounts::kMaxEmailBytes || !std::regex_match(email, kEmailPattern))
        return ScriptedReply::ErrorRecord(400, "400", "E-002-05", "Tip", "請輸入正確格式信箱", "0");
    if (password.size() > WorldAccounts::kMaxPasswordBytes || !std::regex_match(password, kPasswordPattern))
        return ScriptedReply::ErrorRecord(400, "400", "E-002-02", "Tip", "請含有數字與英文，並至少8個字元",
                                          "0");
    auto account = WorldAccounts::Create(world, email, password, iterations);
    if (!account) {
        if (world.failed()) return Failed("registration failed");
        return ScriptedReply::ErrorRecord(409, "409", "E-002-01", "Tip", "該帳號已有人使用", "0");
    }
    OrderedJson reply;
    reply["UserID"] = std::to_string(account->id);
    reply["Mail"] = account->email;
    reply["RegTime"] = account->created;
    return ScriptedReply::Json(200, reply);
}

// A world session token ends here; the scripted "token" of the state still counts as before.
ScriptedReply Logout(const RecordedRequest& req, Json& state, WorldDatabase& world) {
    std::string given = req.header("Authorization");
    if (WorldAccounts::EndSession(world, given)) return ScriptedReply::Json(200, OrderedJson::object());
    std::string scripted = Text(state, "token");
    bool refused = scripted.empty() ? WorldAccounts::AnySession(world) : given != scripted;
    if (refused) return ScriptedReply::ErrorRecord(401, "401", "E-000-02", "Tip", "請重新登入", "1");
    return ScriptedReply::Json(200, OrderedJson::object());
}

ScriptedReply Announcement(const RecordedRequest& req, Json& state) {
    auto query = FormFields::Parse(req.query);
    if (!query) return BadRequest("a malformed query");
    std::string lang = query->value("lang");
    if (lang.size() > LoginHandlers::kMaxLangBytes) return BadRequest("lang too long");
    if (lang.empty()) lang = LoginHandlers::kDefaultLang;

    OrderedJson list = OrderedJson::array();
    auto annc = state.find("annc");
    if (annc != state.end() && annc->is_object()) {
        auto entries = annc->find(lang);
        if (entries == annc->end()) entries = annc->find(std::string(LoginHandlers::kDefaultLang));
        if (entries != annc->end() && entries->is_array()) {
            for (const auto& e : *entries) {
                if (!e.is_object()) continue;
                OrderedJson item;
                item["content"] = Text(e, "content");
                item["date"] = Text(e, "date");
                list.push_back(std::move(item));
            }
        }
    }
    OrderedJson reply;
    reply["list"] = std::move(list);
    return ScriptedReply::Json(200, reply);
}

}  // namespace

Json LoginHandlers::DefaultAnnouncements() {
    return Json{{std::string(kDefaultLang),
                 Json::array({Json{{"content", "Welcome to Quorvale. The local game server is running."},
                                   {"date", "20250101"}}})}};
}

void LoginHandlers::Install(LocalGameServer& server) {
    int iterations = server.options().passwordIterations;
    server.setWorldHandler("POST", "/login/login",
                           [iterations](const RecordedRequest& r, Json& s, WorldDatabase& w) {
                               return DevelopmentLogin(r, s, w, iterations);
                           });
    server.setWorldHandler("POST", "/api/login",
                           [iterations](const RecordedRequest& r, Json& s, WorldDatabase& w) {
                               return FormLogin(r, s, w, iterations);
                           });
    server.setWorldHandler("POST", "/register",
                           [iterations](const RecordedRequest& r, Json& s, WorldDatabase& w) {
                               return Register(r, s, w, iterations);
                           });
    server.setWorldHandler("POST", "/login/guest", GuestLogin);
    server.setWorldHandler("GET", "/logout", Logout);
    server.setHandler("GET", "/login/annc", Announcement);
}

}  // namespace qvtools
