#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "entry/InitGameManager.h"
#include "net/config/NetConfig.h"
#include "park/harness/IndependenceLoginType.h"
#include "park/harness/ServerLink.h"

namespace Quorvale::HttpConnection {
class HttpConnection;
}
struct Message_JsonBundle;
struct IndependenceToolSettings;

// A developer's log-in harness for the stand-alone slot machine: when the scene starts it logs in
// with its configured account and then lists the account's roles or enters the configured one,
// replacing the login token. It never makes a role current; it only sets up the connection.
// The password and the tokens are never logged; the role list goes to the developer log alone.
class IndependenceTool : public engine::Component {
public:
    using Sever = InitGameManager::Sever;

    IndependenceTool();

    // Takes the accounts, roles, server kind, login server and what to do after logging in.
    void Configure(const IndependenceToolSettings& settings);

    void SetURL();
    void OnLogin();
    void OnLoginTest();
    void LoginComplete();
    void GetRole();
    void StartGame();

    Quorvale::HttpConnection::HttpConnection* httpConnection = nullptr;
    std::string officialEmail;
    std::string officialPassword;
    std::string testEmail;
    std::string testPassword;
    std::string IPLogin;
    NetConfig netConfig;
    std::string httpURL;
    Sever serverType = Sever::測試服;
    int32_t officialRoleID = 0;
    int32_t testRoleID = 0;
    std::string email;
    std::string password;
    ServerLink serverLink = ServerLink::Asia;
    IndependenceLoginType loginType = IndependenceLoginType::GetRoleData;

protected:
    void OnFirstFrame() override;

private:
    bool IsTest() const { return serverType == Sever::測試服; }
    // The password travels only over an encrypted connection.
    static bool RefusedUrl(const std::string& url, const char* operation);
    void OnLoginReply(const std::string& body);
    void OnLoginFailed(const Message_JsonBundle& error, const char* operation);
};
