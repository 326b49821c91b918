/*
 * Logs in one of two configured accounts over HTTP, then lists its roles or enters one. Configure
 * stores the settings, and OnFirstFrame later picks the account, lets SetURL work out both
 * addresses and starts OnLogin (form fields to IPLogin) or OnLoginTest (JSON to httpURL). Both
 * replies meet in OnLoginReply, which puts the token in the shared TCPconnection::Token before
 * LoginComplete chooses GetRole or StartGame. Those two send that token as their Authorization
 * header, so they depend on a finished log-in. Callbacks reach the component through a Ref,
 * because a reply can arrive after it is gone.
 */
#include "park/harness/IndependenceTool.h"

#include <optional>
#include <utility>
#include <vector>

#include "data/records/Roles_JsonBundle.h"
#include "engine/json/JsonReader.h"
#include "engine/json/JsonWriter.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "entry/ChangeServer_JsonBundle.h"
#include "entry/LoginManager.h"
#include "entry/LoginRequest_JsonBundle.h"
#include "entry/LoginResponse_JsonBundle.h"
#include "net/http/HttpConnection.h"
#include "net/tcp/TCPconnection.h"
#include "park/harness/IndependenceToolSettings.h"
#include "shell/loop/GameLoop.h"
#include "shell/popups/DebugLogger.h"
#include "shell/popups/PopupContentDataSystem.h"

using Quorvale::HttpConnection::APICode;
using Quorvale::HttpConnection::HttpConnection;
using Quorvale::HttpConnection::HttpForm;
using Quorvale::HttpConnection::HttpMethod;

namespace {

constexpr const char* kFormLoginApi = "/api/login";
constexpr const char* kUserLanguage = "zh-TW";

HttpConnection::Header VersionHeader() {
    return {{HttpConnection::kVersionHeader, engine::Application::version()}};
}

// Applied to the log-in reply and to the role-change reply alike, so neither an empty token nor
// one above kMaxTokenBytes replaces the shared one.
bool UsableToken(const std::string& token) {
    return !token.empty() && token.size() <= LoginManager::kMaxTokenBytes;
}

}  // namespace

IndependenceTool::IndependenceTool() : netConfig(NetConfig::FromContent()) {}

// Has to run before the first frame, because OnFirstFrame copies the chosen account into email and
// password once. Unexpected numbers fall to the milder choice: serverType 7 gives the test server,
// and loginType 7 lists the roles. serverLink is cast unchecked here; SetURL checks its range.
void IndependenceTool::Configure(const IndependenceToolSettings& settings) {
    officialEmail = settings.officialEmail;
    officialPassword = settings.officialPassword;
    testEmail = settings.testEmail;
    testPassword = settings.testPassword;
    officialRoleID = settings.officialRoleID;
    testRoleID = settings.testRoleID;
    serverType = settings.serverType == 0 ? Sever::正式服 : Sever::測試服;
    serverLink = static_cast<ServerLink>(settings.serverLink);
    loginType =
        settings.loginType == 1 ? IndependenceLoginType::SelectRole : IndependenceLoginType::GetRoleData;
}

void IndependenceTool::OnFirstFrame() {
    httpConnection = HttpConnection::instance();
    email = IsTest() ? testEmail : officialEmail;
    password = IsTest() ? testPassword : officialPassword;
    // Runs before either log-in, since OnLogin reads IPLogin and OnLoginTest reads httpURL, and
    // both are filled in there.
    SetURL();
    if (IsTest()) {
        OnLoginTest();
    } else {
        OnLogin();
    }
}

void IndependenceTool::SetURL() {
    if (httpConnection == nullptr) {
        engine::Log::Error("IndependenceTool.SetURL: no HTTP client");
        return;
    }
    const auto& servers = netConfig.listNetConfigData;
    const auto link = static_cast<size_t>(serverLink);
    // The signed test comes first because -1 turned into size_t would be a huge number. With two
    // servers in the list, 0 and 1 pass, while 2 empties IPLogin. OnLogin then refuses the empty
    // address, but the steps below still run, so a test log-in can go ahead.
    if (static_cast<int32_t>(serverLink) >= 0 && link < servers.size()) {
        IPLogin = servers[link].urlLogin;
    } else {
        IPLogin.clear();
        engine::Log::Error("IndependenceTool.SetURL: the login-server list has no entry " +
                           std::to_string(static_cast<int32_t>(serverLink)));
    }
    httpConnection->IsDevelopment = IsTest();
    // The argument runs opposite to the settings' serverType: the test server asks for 0 and the
    // official one for 1. When no entry comes back, the client keeps the address it already had.
    if (std::optional<ServerConfigData> entry = httpConnection->SearchIPServerConfig(IsTest() ? 0 : 1))
        httpConnection->SetUrlOfServer(*entry);
    // Copied last, so that it is taken after SetUrlOfServer has run.
    httpURL = httpConnection->Url_Server;
}

bool IndependenceTool::RefusedUrl(const std::string& url, const char* operation) {
    if (url.rfind("https://", 0) == 0 && url.size() > 8) return false;
    engine::Log::Error(std::string("IndependenceTool.") + operation +
                       ": the log-in address is not an https:// address; nothing is sent");
    return true;
}

void IndependenceTool::OnLogin() {
    if (httpConnection == nullptr || RefusedUrl(IPLogin, "OnLogin")) return;
    const auto& app = engine::Application::Current();
    HttpForm form;
    form.AddField("email", email);
    form.AddField("password", password);
    form.AddField("Device", app.deviceUniqueIdentifier);
    form.AddField("DMod", app.deviceModel);
    form.AddField("DVer", app.operatingSystem);
    form.AddField("Lang", app.systemLanguage);
    form.AddField("GVer", app.version);
    form.AddField("UserLanguage", kUserLanguage);
    // The request outlives this call, so the callbacks hold a Ref instead of a bare this and do
    // nothing once get() returns null.
    engine::Ref<IndependenceTool> self(this);
    httpConnection->SendData(
        IPLogin, kFormLoginApi, HttpMethod::POST,
        [self](const std::string& body) {
            if (IndependenceTool* me = self.get()) me->OnLoginReply(body);
        },
        [self](const Message_JsonBundle& e) {
            if (IndependenceTool* me = self.get()) me->OnLoginFailed(e, "OnLogin");
        },
        std::move(form), VersionHeader());
}

void IndependenceTool::OnLoginTest() {
    if (httpConnection == nullptr || RefusedUrl(httpURL, "OnLoginTest")) return;
    const auto& app = engine::Application::Current();
    LoginRequest_JsonBundle request;
    request.Device = app.deviceUniqueIdentifier;
    request.DMod = app.deviceModel;
    request.DVer = app.operatingSystem;
    request.Mail = email;
    request.PW = password;
    request.Member = "1";
    request.ORG = "1";
    request.Currency = "USD";
    request.Lang = app.systemLanguage;
    request.GVer = app.version;
    request.UserLanguage = kUserLanguage;
    // Unlike OnLogin's form, this log-in sends one JSON text, passed on below as its raw bytes.
    const std::string text = engine::JsonWriter::Write(request);
    engine::Ref<IndependenceTool> self(this);
    httpConnection->SendData(
        httpURL, httpConnection->GetAPI(APICode::Login), HttpMethod::POST,
        [self](const std::string& body) {
            if (IndependenceTool* me = self.get()) me->OnLoginReply(body);
        },
        [self](const Message_JsonBundle& e) {
            if (IndependenceTool* me = self.get()) me->OnLoginFailed(e, "OnLoginTest");
        },
        HttpConnection::Body(text.begin(), text.end()), VersionHeader());
}

void IndependenceTool::OnLoginReply(const std::string& body) {
    LoginResponse_JsonBundle reply;
    if (!engine::JsonReader::Read(body, reply) || !UsableToken(reply.Token)) {
        // A 200 without a usable token is no log-in.
        engine::Log::Error("IndependenceTool: the log-in reply holds no usable token; nothing follows");
        return;
    }
    // Stored before LoginComplete, because the request started from there reads it for its
    // Authorization header. A refused reply returns above and leaves the earlier token in place.
    TCPconnection::Token = reply.Token;
    LoginComplete();
}

void IndependenceTool::OnLoginFailed(const Message_JsonBundle& error, const char* operation) {
    engine::Log::Error(std::string("IndependenceTool.") + operation + ": " + error.Memo);
}

void IndependenceTool::LoginComplete() {
    switch (loginType) {
        case IndependenceLoginType::SelectRole:
            StartGame();
            break;
        case IndependenceLoginType::GetRoleData:
            GetRole();
            break;
    }
}

void IndependenceTool::GetRole() {
    if (httpConnection == nullptr) return;
    engine::Ref<IndependenceTool> self(this);
    httpConnection->SendData(
        httpURL, httpConnection->GetAPI(APICode::Role), HttpMethod::GET,
        [self](const std::string& body) {
            // The component's members are not needed here; the test just drops a reply that comes
            // after the component is gone. The error callback below captures nothing and logs in
            // either case.
            if (self.get() == nullptr) return;
            Roles_JsonBundle roles;
            if (!engine::JsonReader::Read(body, roles)) {
                engine::Log::Error("IndependenceTool.GetRole: the role list does not read");
                return;
            }
            // The account's roles are the developer's to see, not the process log's.
            DebugLogger::DebugWarning(body, true);
            engine::Log::Info("IndependenceTool.GetRole: the role list is in the developer log");
        },
        [](const Message_JsonBundle& e) { engine::Log::Error("IndependenceTool.GetRole: " + e.Memo); },
        {{"Authorization", TCPconnection::Token}});
}

void IndependenceTool::StartGame() {
    if (httpConnection == nullptr) return;
    const int32_t role = IsTest() ? testRoleID : officialRoleID;
    // The role number ends the path: role 12 gives the Change path followed by "/home/12". The
    // reply callback keeps a copy of this string to build its error record.
    const std::string api = httpConnection->GetAPI(APICode::Change) + "/home/" + std::to_string(role);
    auto showError = [](const Message_JsonBundle& e) {
        // Without a popup system the error is dropped quietly, so a failed entry never depends on
        // the shell being there.
        if (PopupContentDataSystem* popups = GameLoop::PopupContentDataSystem())
            GameLoop::ShowPopupMessage("PopupError", popups->GetError(e, "Retry", "Cancel"));
    };
    engine::Ref<IndependenceTool> self(this);
    httpConnection->SendData(
        httpURL, api, HttpMethod::GET,
        [self, api, showError](const std::string& body) {
            IndependenceTool* me = self.get();
            if (me == nullptr) return;
            ChangeServer_JsonBundle change;
            if (!engine::JsonReader::Read(body, change) || !UsableToken(change.Token)) {
                // No token to enter with: a failed entry, not a silent one.
                if (me->httpConnection != nullptr)
                    showError(me->httpConnection->ConnectionErrorRecord(api, true));
                return;
            }
            // From here on the token of the entered role takes the place of the one the log-in
            // stored.
            TCPconnection::Token = change.Token;
            engine::Log::Warning("StargGame Complete");
        },
        [self, showError](const Message_JsonBundle& e) {
            if (self.get() != nullptr) showError(e);
        },
        {{"Authorization", TCPconnection::Token}});
}
