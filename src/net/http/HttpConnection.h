#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/prefs/QZVJsonManager.h"
#include "data/prefs/UserLangData.h"
#include "engine/core/Component.h"
#include "net/config/ServerConfig.h"
#include "net/http/APICode.h"
#include "net/http/HttpForm.h"
#include "net/http/HttpMethod.h"
#include "net/http/Message_JsonBundle.h"

namespace engine {
class HttpRequest;
}

namespace Quorvale::HttpConnection {

// The single persistent client of the game server. A caller passes a base URL (Url_Server), an API
// string (GetAPI plus any sub-path), a method, an optional body, its own headers and two callbacks:
// the reply body on status 200, an error record on anything else. Each request is a frame-stepped
// task on this component; at most one request per method and API string is in flight; nothing is
// retried. Headers are never logged: "Authorization" carries the login token.
class HttpConnection : public engine::Component {
public:
    using Header = std::vector<std::pair<std::string, std::string>>;  // sent in this order
    using Body = std::vector<uint8_t>;
    using Success = std::function<void(const std::string& body)>;
    using Fail = std::function<void(const Message_JsonBundle& error)>;

    static constexpr int kTimeoutSeconds = 15;
    static constexpr const char* kVersionHeader = "x-ver";

    struct InFlight {
        HttpMethod method;
        std::string api;
        bool operator==(const InFlight&) const = default;
    };

    // The component that woke last; none before.
    static HttpConnection* instance();

    // Fills the API table and the farm guard, and reads the game-server list from the content,
    // so the boot scene can choose its server before this component wakes.
    HttpConnection();

    ServerConfig serverConfig;
    int NowServerID = 0;           // region of the login server in use; 0 until the login scene picks one
    bool GetErrorDataYet = false;  // raised while a failure callback runs
    bool IsDevelopment = false;
    std::string Url_Server;        // no trailing slash; API strings begin with "/"
    std::string Url_BundleServer;  // no trailing slash

    std::string folderName = "Scripts/00.Core/JsonData";
    std::string user_lang;
    std::string TipTitle = "Tip";
    std::string ErrorConnection1 = "Unable to connect to server";
    std::string ErrorConnection2 = "Please check your network";
    std::string ErrorConnection3 = "and check the announcement and QA on the official website";

    // Codes with a path, in table order.
    const std::vector<std::pair<APICode, std::string>>& API() const { return api_; }
    // Path to code, in table order.
    std::vector<std::pair<std::string, APICode>> r_API() const;
    // "/" and the code's path; the empty text (logged) for a code without one.
    std::string GetAPI(APICode code) const;

    // Without body: GET, DELETE, or POST/PUT with an empty body.
    void SendData(const std::string& url, const std::string& api, HttpMethod method, Success success,
                  Fail fail, Header header = {});
    // With a raw body (POST or PUT), sent as it is, without a content type.
    void SendData(const std::string& url, const std::string& api, HttpMethod method, Success success,
                  Fail fail, Body body, Header header = {});
    // A form POST.
    void SendData(const std::string& url, const std::string& api, HttpMethod method, Success success,
                  Fail fail, HttpForm form, Header header = {});
    // Guarded per farm path and plot instead of per API string: a plot already in flight gets
    // `fail` at once with Memo "Repeat". Only the four farm paths may be passed.
    void SendDataForFarm(const std::string& url, const std::string& api, HttpMethod method, Success success,
                         Fail fail, Body body, int index, Header header = {});
    void ResetFarmDoubleCheckData();

    // 0 not reachable, 1 over a carrier's network, 2 over a local network, -1 otherwise.
    int ConnectionStatus() const;
    // The code of the first table path that occurs in api; 0 when none does.
    int APICheck(const std::string& api) const;
    // Hands `fail` the server's record from the request's reply, or the client's own record
    // (request none: the network was unreachable and nothing was sent).
    void NetWorkError(const Fail& fail, const std::string& api, const engine::HttpRequest* request);
    // The client's own record of a failed call of api: the tip title, the three connection lines,
    // "E-000-01-" and APICheck(api), Level "3,2". The number is plain when a request was sent and
    // of at least two digits when none was (the network was unreachable).
    Message_JsonBundle ConnectionErrorRecord(const std::string& api, bool requestSent) const;
    // Whether a failure's record is the client's own: no refusal from the server came (a time-out,
    // a transfer cut off, a reply without a record), so the request may have been carried out.
    static bool IsOwnErrorRecord(const Message_JsonBundle& record);

    // The first entry of serverConfig with that NumberServer; none (logged as a configuration
    // error) when the list has no such entry.
    std::optional<ServerConfigData> SearchIPServerConfig(int n) const;
    void SetUrlOfServer(const ServerConfigData& entry);

    const std::vector<InFlight>& apiList() const { return apiList_; }
    const std::map<std::string, std::vector<int>>& FarmDoubleCheck() const { return farmDoubleCheck_; }
    const std::optional<UserLangData>& userLangData() const { return _userlangdata; }

protected:
    void OnCreate() override;

private:
    struct Payload {
        enum class Kind { None, Raw, Form };
        Kind kind = Kind::None;
        std::string raw;
        HttpForm form;
    };
    class InFlightEntry;

    void Send(const std::string& url, const std::string& api, HttpMethod method, Success success, Fail fail,
              Payload payload, Header header);
    engine::Task SendTask(std::string url, std::string api, HttpMethod method, Success success, Fail fail,
                          Payload payload, std::optional<int> index, Header header);
    void CallFail(const Fail& fail, const Message_JsonBundle& record, const char* operation);

    std::vector<std::pair<APICode, std::string>> api_;
    std::optional<QZV_Script::QZVJsonManager<UserLangData>> _qzvjsUserLang;
    std::optional<UserLangData> _userlangdata;
    std::vector<InFlight> apiList_;  // duplicates allowed
    std::map<std::string, std::vector<int>> farmDoubleCheck_;
};

}  // namespace Quorvale::HttpConnection
