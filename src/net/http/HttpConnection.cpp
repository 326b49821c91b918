#include "net/http/HttpConnection.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>

#include "data/lang/UserLangTexts.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/http/HttpRequest.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/tasks/Waits.h"

namespace Quorvale::HttpConnection {
namespace {

using engine::HttpRequest;
using engine::Log;

constexpr std::string_view kOwnErrPrefix = "E-000-01-";

engine::Ref<HttpConnection> g_instance;
engine::StaticReset g_reset([] { g_instance.reset(); });

const char* MethodName(HttpMethod method) {
    switch (method) {
        case HttpMethod::GET:
            return "GET";
        case HttpMethod::POST:
            return "POST";
        case HttpMethod::PUT:
            return "PUT";
        case HttpMethod::DELETE:
            return "DELETE";
    }
    return "?";
}

std::string Describe(HttpMethod method, const std::string& api) {
    return std::string(MethodName(method)) + " " + api;
}

// A request that its task no longer waits for (host destroyed or deactivated) stops transferring.
struct AbortUnlessDone {
    std::shared_ptr<HttpRequest> request;
    ~AbortUnlessDone() {
        if (request && request->result() == HttpRequest::Result::InProgress) request->Abort();
    }
};

}  // namespace

// Lists a request as in flight for as long as its task waits for it, however the task ends.
class HttpConnection::InFlightEntry {
public:
    InFlightEntry(HttpConnection& owner, InFlight key, std::optional<int> index)
        : owner_(owner), key_(std::move(key)), index_(index) {
        owner_.apiList_.push_back(key_);
        if (index_) {
            if (auto it = owner_.farmDoubleCheck_.find(key_.api); it != owner_.farmDoubleCheck_.end())
                it->second.push_back(*index_);
        }
    }
    ~InFlightEntry() { Release(); }
    InFlightEntry(const InFlightEntry&) = delete;
    InFlightEntry& operator=(const InFlightEntry&) = delete;

    void Release() {
        if (!held_) return;
        held_ = false;
        auto& list = owner_.apiList_;
        if (auto it = std::find(list.begin(), list.end(), key_); it != list.end()) list.erase(it);
        if (index_) {
            if (auto it = owner_.farmDoubleCheck_.find(key_.api); it != owner_.farmDoubleCheck_.end()) {
                auto& plots = it->second;
                if (auto p = std::find(plots.begin(), plots.end(), *index_); p != plots.end()) plots.erase(p);
            }
        }
    }

private:
    HttpConnection& owner_;
    InFlight key_;
    std::optional<int> index_;
    bool held_ = true;
};

HttpConnection* HttpConnection::instance() { return g_instance.get(); }

HttpConnection::HttpConnection() {
    api_ = {
        {APICode::AppVer, "login/ver"},
        {APICode::Login, "login/login"},
        {APICode::GuestLogin, "login/guest"},
        {APICode::Logout, "logout"},
        {APICode::Role, "login/roles"},
        {APICode::CreateRole, "login/create/role"},
        {APICode::DeleteRole, "login/role"},
        {APICode::Chosen, "login/chosen"},
        {APICode::Message, "login/annc"},
        {APICode::Ping, "ping"},
        {APICode::Change, "change"},
        {APICode::Calendar, "home/calendar"},
        {APICode::Today, "home/today"},
        {APICode::Player, "home/player"},
        {APICode::Bag, "home/bag"},
        {APICode::Farm, "home/farm"},
        {APICode::Pet, "home/pet"},
        {APICode::Team, "home/team"},
        {APICode::Level, "home/level"},
        {APICode::Grow, "home/grow"},
        {APICode::Water, "home/water"},
        {APICode::Harvest, "home/harvest"},
        {APICode::Manure, "home/manure"},
        {APICode::NewsPage, "home/news"},
        {APICode::EventMainPage, "home/exchange"},
        {APICode::MallMainPage, "home/mall"},
        {APICode::CombatChapter, "home/chapter"},
        {APICode::CombatData, "home/episode"},
        {APICode::GameLuckySpin, "home/game/roulette"},
        {APICode::GameBullsAndCows, "home/game/number"},
        {APICode::GameSlot, "home/game/slot"},
        {APICode::StoreShop, "home/market/commodity/buy"},
        {APICode::StoreSell, "home/market/commodity/sell"},
        {APICode::UsePowerItem, "home/bag/deplete"},
        {APICode::ItemPackage, "home/bag/present"},
    };
    farmDoubleCheck_ = {{"/home/grow", {}}, {"/home/water", {}}, {"/home/harvest", {}}, {"/home/manure", {}}};
    serverConfig = ServerConfig::FromContent();
}

void HttpConnection::OnCreate() {
    _userlangdata = UserLangTexts::Load(_qzvjsUserLang, folderName);
    user_lang = _userlangdata ? _userlangdata->userLang : std::string();
    if (!user_lang.empty() && !UserLangTexts::Replace({{TipTitle, "TipTitle"},
                                                       {ErrorConnection1, "ErrorConnection1"},
                                                       {ErrorConnection2, "ErrorConnection2"},
                                                       {ErrorConnection3, "ErrorConnection3"}})) {
        Log::Warning("HttpConnection: no language table; the connection texts stay English");
    }
    g_instance = engine::Ref<HttpConnection>(this);
    world().KeepAcrossSceneLoads(object());
}

std::vector<std::pair<std::string, APICode>> HttpConnection::r_API() const {
    std::vector<std::pair<std::string, APICode>> out;
    out.reserve(api_.size());
    for (const auto& [code, path] : api_) out.emplace_back(path, code);
    return out;
}

std::string HttpConnection::GetAPI(APICode code) const {
    for (const auto& [c, path] : api_) {
        if (c == code) return "/" + path;
    }
    Log::Error("HttpConnection.GetAPI: API code " + std::to_string(static_cast<int>(code)) + " has no path");
    return {};
}

void HttpConnection::SendData(const std::string& url, const std::string& api, HttpMethod method,
                              Success success, Fail fail, Header header) {
    Send(url, api, method, std::move(success), std::move(fail), Payload{}, std::move(header));
}

void HttpConnection::SendData(const std::string& url, const std::string& api, HttpMethod method,
                              Success success, Fail fail, Body body, Header header) {
    Payload payload;
    payload.kind = Payload::Kind::Raw;
    payload.raw.assign(body.begin(), body.end());
    Send(url, api, method, std::move(success), std::move(fail), std::move(payload), std::move(header));
}

void HttpConnection::SendData(const std::string& url, const std::string& api, HttpMethod method,
                              Success success, Fail fail, HttpForm form, Header header) {
    Payload payload;
    payload.kind = Payload::Kind::Form;
    payload.form = std::move(form);
    Send(url, api, method, std::move(success), std::move(fail), std::move(payload), std::move(header));
}

void HttpConnection::Send(const std::string& url, const std::string& api, HttpMethod method, Success success,
                          Fail fail, Payload payload, Header header) {
    // Keyed on method and path, so a PUT is not lost behind a GET of the same path.
    if (std::find(apiList_.begin(), apiList_.end(), InFlight{method, api}) != apiList_.end()) {
        Log::Warning("HttpConnection: " + Describe(method, api) + " is already in flight; request dropped");
        return;
    }
    StartTask(SendTask(url, api, method, std::move(success), std::move(fail), std::move(payload),
                       std::nullopt, std::move(header)));
}

void HttpConnection::SendDataForFarm(const std::string& url, const std::string& api, HttpMethod method,
                                     Success success, Fail fail, Body body, int index, Header header) {
    auto it = farmDoubleCheck_.find(api);
    if (it == farmDoubleCheck_.end()) {
        Log::Error("HttpConnection.SendDataForFarm: " + api + " is not a farm path; request refused");
        return;
    }
    if (std::find(it->second.begin(), it->second.end(), index) != it->second.end()) {
        Log::Error("資料重複");
        Message_JsonBundle repeat;
        repeat.Memo = "Repeat";
        CallFail(fail, repeat, "SendDataForFarm");
        return;
    }
    Payload payload;
    payload.kind = Payload::Kind::Raw;
    payload.raw.assign(body.begin(), body.end());
    StartTask(SendTask(url, api, method, std::move(success), std::move(fail), std::move(payload), index,
                       std::move(header)));
}

void HttpConnection::ResetFarmDoubleCheckData() {
    for (auto& [path, plots] : farmDoubleCheck_) plots.clear();
}

int HttpConnection::ConnectionStatus() const {
    switch (engine::Application::internetReachability()) {
        case engine::NetworkReachability::NotReachable:
            return 0;
        case engine::NetworkReachability::ViaCarrierDataNetwork:
            return 1;
        case engine::NetworkReachability::ViaLocalAreaNetwork:
            return 2;
    }
    return -1;
}

int HttpConnection::APICheck(const std::string& api) const {
    for (const auto& [code, path] : api_) {
        if (api.find(path) != std::string::npos) return static_cast<int>(code);
    }
    return 0;
}

engine::Task HttpConnection::SendTask(std::string url, std::string api, HttpMethod method, Success success,
                                      Fail fail, Payload payload, std::optional<int> index, Header header) {
    if (ConnectionStatus() == 0) {
        Log::Warning("HttpConnection: " + Describe(method, api) + " not sent: the network is not reachable");
        if (!GetErrorDataYet) NetWorkError(fail, api, nullptr);
        co_return;
    }

    std::string uri = url + api;
    std::shared_ptr<HttpRequest> request;
    switch (method) {
        case HttpMethod::GET:
            request = HttpRequest::Get(uri);
            break;
        case HttpMethod::POST:
            request = payload.kind == Payload::Kind::Form ? HttpRequest::PostForm(uri, payload.form.fields())
                                                          : HttpRequest::Post(uri, payload.raw);
            break;
        case HttpMethod::PUT:
            request = HttpRequest::Put(uri, payload.raw);
            break;
        case HttpMethod::DELETE:
            request = HttpRequest::Delete(uri);
            break;
    }
    if (!request) {
        Log::Error("HttpConnection: unknown method " + std::to_string(static_cast<int>(method)) + " for " +
                   api);
        co_return;
    }
    request->timeout = kTimeoutSeconds;
    for (const auto& [name, value] : header) request->SetRequestHeader(name, value);
    // Last, so it replaces whatever the caller put under that name.
    request->SetRequestHeader(kVersionHeader, engine::Application::version());

    InFlightEntry entry(*this, InFlight{method, api}, index);
    AbortUnlessDone abortGuard{request};
    request->Send();
    // A named wait: GCC 12 destroys a co_await temporary twice when the task is stopped while it
    // waits, which would release the request's reference twice.
    engine::WaitUntil done([raw = request.get()] { return raw->isDone(); });
    co_await done;
    entry.Release();

    HttpRequest::Result result = request->result();
    if (result != HttpRequest::Result::Success) {
        Log::Warning("HttpConnection: " + Describe(method, api) + " failed: " + request->error());
        // A complete error reply may carry the server's record; what arrived of a broken
        // transfer (time-out, reset, cut short) is none, whatever it reads as.
        if (!GetErrorDataYet && result == HttpRequest::Result::ProtocolError) {
            NetWorkError(fail, api, request.get());
        } else if (!GetErrorDataYet) {
            GetErrorDataYet = true;
            CallFail(fail, ConnectionErrorRecord(api, true), "NetWorkError");
            GetErrorDataYet = false;
        }
    } else if (request->responseCode() == 200) {
        if (success) {
            success(request->text());
            if (GetErrorDataYet) GetErrorDataYet = false;
        }
    } else {
        Log::Warning("HttpConnection: " + Describe(method, api) + " answered with status " +
                     std::to_string(request->responseCode()));
        if (!GetErrorDataYet) NetWorkError(fail, api, request.get());
    }
}

void HttpConnection::NetWorkError(const Fail& fail, const std::string& api, const HttpRequest* request) {
    GetErrorDataYet = true;
    // Lowered whatever the callback does, so one failing callback cannot silence every later failure.
    struct Lower {
        bool& flag;
        ~Lower() { flag = false; }
    } lower{GetErrorDataYet};

    std::optional<Message_JsonBundle> record;
    if (request != nullptr) record = Message_JsonBundle::FromReply(request->text());
    if (!record) record = ConnectionErrorRecord(api, request != nullptr);
    CallFail(fail, *record, "NetWorkError");
}

bool HttpConnection::IsOwnErrorRecord(const Message_JsonBundle& record) {
    return record.Err.rfind(kOwnErrPrefix, 0) == 0;
}

Message_JsonBundle HttpConnection::ConnectionErrorRecord(const std::string& api, bool requestSent) const {
    char digits[16];
    std::snprintf(digits, sizeof digits, requestSent ? "%d" : "%02d", APICheck(api));
    Message_JsonBundle record;
    record.Title = TipTitle;
    record.Memo = ErrorConnection1 + "\n" + ErrorConnection2 + "\n" + ErrorConnection3;
    record.Err = std::string(kOwnErrPrefix) + digits;
    record.Level = "3,2";
    return record;
}

void HttpConnection::CallFail(const Fail& fail, const Message_JsonBundle& record, const char* operation) {
    std::string name = std::string("HttpConnection.") + operation;
    if (!fail) {
        Log::Error(name + ": no failure callback was given");
        return;
    }
    try {
        fail(record);
    } catch (const std::exception& e) {
        Log::Error(name + " Failed!: " + e.what());
    } catch (...) {
        Log::Error(name + " Failed!: unknown exception");
    }
}

std::optional<ServerConfigData> HttpConnection::SearchIPServerConfig(int n) const {
    for (const auto& entry : serverConfig.listServerConfigData) {
        if (entry.NumberServer == n) return entry;
    }
    Log::Error(
        "HttpConnection.SearchIPServerConfig: configuration error: the game-server list has no entry with "
        "NumberServer " +
        std::to_string(n) + " (" + ServerConfig::kContentFile + ")");
    return std::nullopt;
}

void HttpConnection::SetUrlOfServer(const ServerConfigData& entry) {
    Url_Server = "https://" + entry.IPServer;
    if (!entry.PortServer.empty()) Url_Server += ":" + entry.PortServer;
    Url_BundleServer = std::string(entry.NumberServer != 0 ? "https://" : "http://") + entry.BundleServer;
    if (!entry.BundlePort.empty()) Url_BundleServer += ":" + entry.BundlePort;
}

}  // namespace Quorvale::HttpConnection
