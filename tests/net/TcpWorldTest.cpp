/*
 * Runs the client's TCP connection against a LocalGameServer in the same process and checks both
 * ends through one accounts database. The fixture starts the server without TLS and puts the
 * client component into an empty scene. Tests write accounts or sessions straight into the
 * database, connect, and send requests through static TCPconnection calls. They then step the
 * engine until the answer shows in Token, isRegister, isResult or the log. Because that client
 * state is static, each test starts with a new user object and ends by resetting the channel.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "data/store/Infoinspector.h"
#include "data/tables/DataBaseUser.h"
#include "engine/core/Object.h"
#include "gameserver/LocalGameServer.h"
#include "gameserver/TcpGameChannel.h"
#include "gameserver/WorldAccounts.h"
#include "gameserver/WorldDatabase.h"
#include "net/tcp/TCPconnection.h"
#include "support/EngineTest.h"

using qvtools::LocalGameServer;
using qvtools::WorldAccounts;
using qvtools::WorldDatabase;

namespace {

constexpr std::chrono::seconds kServerWait{5};

// The local game server with its TCP channel: both sides on one world.
class TcpWorldTest : public qvtest::EngineTest {
protected:
    TcpWorldTest() {
        LoadEmptyScene();
        LocalGameServer::Options options;
        options.tls = false;
        // Port 0 asks the system for a free port, so the tests read the real number from tcpPort()
        // once the server has started.
        options.tcpPort = 0;
        options.passwordIterations = 1;
        server = std::make_unique<LocalGameServer>(options);
        std::string error;
        // The fatal ASSERT macros cannot be used in a constructor, so a failed start is recorded
        // here and construction goes on.
        EXPECT_TRUE(server->start(&error)) << error;
        Quorvale::Infoinspector::CurrentUserInfo = std::make_shared<Quorvale::DataBaseUser>();
        tcp = world().CreateObject("TCPconnection")->AddComponent<TCPconnection>();
    }
    ~TcpWorldTest() override {
        TCPconnection::ResetChannel();
        // In the test that stops the server itself this is a second stop(), so stopping twice has
        // to stay harmless.
        server->stop();
    }

    void Connect() {
        ASSERT_GT(server->tcpPort(), 0);
        ASSERT_TRUE(tcp->TryConnectToTCP("127.0.0.1", server->tcpPort(), 2));
        // A client's connect can succeed before the server has taken the socket, so this also
        // waits until the server counts one connection.
        ASSERT_TRUE(server->tcp()->waitForConnections(1, kServerWait));
    }
    // An account made as the HTTP registration makes it.
    void AddAccount(const std::string& mail, const std::string& password) {
        ASSERT_TRUE(server->withWorld([&](WorldDatabase& db) {
            ASSERT_TRUE(db.begin());
            ASSERT_TRUE(WorldAccounts::Create(db, mail, password, 1));
            ASSERT_TRUE(db.commit());
        }));
    }
    std::optional<WorldAccounts::Account> SessionOf(const std::string& token) {
        std::optional<WorldAccounts::Account> account;
        server->withWorld([&](WorldDatabase& db) { account = WorldAccounts::ForToken(db, token); });
        return account;
    }
    // Returns an empty string when the transaction, the sign-in, the new session or the commit
    // fails. The token is copied only after the commit, so a non-empty result names a stored
    // session.
    std::string OpenSession(const std::string& mail, const std::string& password) {
        std::string token;
        server->withWorld([&](WorldDatabase& db) {
            if (!db.begin()) return;
            auto account = WorldAccounts::SignIn(db, mail, password);
            auto issued = account ? WorldAccounts::OpenSession(db, account->id) : std::nullopt;
            if (issued && db.commit()) token = *issued;
        });
        return token;
    }
    bool Until(const std::function<bool()>& condition) { return stepUntil(condition, 300); }

    std::unique_ptr<LocalGameServer> server;
    TCPconnection* tcp = nullptr;
};

TEST_F(TcpWorldTest, LoginChecksTheWorldsAccountAndOpensASessionOfIt) {
    AddAccount("cy@example.com", "secret12");
    Connect();
    // True means only that the request went out. The refusal of the wrong password arrives later
    // and is read from the log.
    ASSERT_TRUE(TCPconnection::Login("cy@example.com", "wrong"));
    ASSERT_TRUE(Until([&] { return log().Contains("login refused"); })) << log().Dump();
    EXPECT_EQ(TCPconnection::Token, "");

    ASSERT_TRUE(TCPconnection::Login("cy@example.com", "secret12"));
    ASSERT_TRUE(Until([] { return !TCPconnection::Token.empty(); })) << log().Dump();
    auto account = SessionOf(TCPconnection::Token);
    ASSERT_TRUE(account);
    EXPECT_EQ(account->email, "cy@example.com");
    auto user = Quorvale::Infoinspector::GetCurrentUserInfo();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->UUID, account->id);
    EXPECT_EQ(user->accountID, "cy");
}

TEST_F(TcpWorldTest, RegisterMakesAnAccountTheHttpLoginKnows) {
    Connect();
    ASSERT_TRUE(TCPconnection::Register("di@example.com", "secret34"));
    ASSERT_TRUE(Until([] { return !TCPconnection::Token.empty(); })) << log().Dump();
    EXPECT_TRUE(Quorvale::Infoinspector::isRegister);
    EXPECT_TRUE(SessionOf(TCPconnection::Token));
    EXPECT_NE(OpenSession("di@example.com", "secret34"), "");  // the password went in hashed and checks

    // The same mail again is refused.
    TCPconnection::Token.clear();
    // Capitals do not make a new mail: DI@ collides with the di@ registered above. Token was
    // cleared first, so it stays empty unless this request is wrongly given a session.
    ASSERT_TRUE(TCPconnection::Register("DI@example.com", "other56"));
    // isRegister is still true from the first registration, so its change to false marks the
    // arrival of the second answer.
    ASSERT_TRUE(Until([] { return !Quorvale::Infoinspector::isRegister; })) << log().Dump();
    EXPECT_EQ(TCPconnection::Token, "");
}

TEST_F(TcpWorldTest, AnHttpSessionServesTheChannelUntilLogoutEndsItForBoth) {
    AddAccount("ed@example.com", "secret78");
    const std::string token = OpenSession("ed@example.com", "secret78");
    ASSERT_FALSE(token.empty());
    server->editState([](nlohmann::json& s) { s["tcp"]["replies"]["12"] = {{"Name", "Ed"}}; });
    Connect();
    TCPconnection::Token = token;

    ASSERT_TRUE(TCPconnection::RequestPlayerInfo());
    ASSERT_TRUE(Until([&] { return log().Contains("Respone: ResponePlayer"); })) << log().Dump();
    EXPECT_EQ(TCPconnection::Token, token);

    ASSERT_TRUE(TCPconnection::RequestReConnection());
    ASSERT_TRUE(Until([&] { return tcp->isResult; })) << log().Dump();

    ASSERT_TRUE(TCPconnection::Logout());
    // Player info, reconnection and logout make three messages. Waiting for the third ensures that
    // the server has the logout before the session is looked up.
    ASSERT_TRUE(server->tcp()->waitForReceived(3, kServerWait));
    ASSERT_TRUE(Until([&] { return !SessionOf(token); }));

    // The ended session is refused on the channel now.
    ASSERT_TRUE(TCPconnection::RequestReConnection());
    // isResult was left true by the first reconnection, so only a new, negative answer can end
    // this wait.
    ASSERT_TRUE(Until([&] { return !tcp->isResult; })) << log().Dump();
    ASSERT_TRUE(TCPconnection::RequestPlayerInfo());
    ASSERT_TRUE(Until([&] { return log().Contains("token refused"); })) << log().Dump();
}

TEST_F(TcpWorldTest, TheChannelStopsWithTheServer) {
    Connect();
    // The port has to be read before stop(), because afterwards tcpPort() gives -1.
    const int port = server->tcpPort();
    server->stop();
    EXPECT_EQ(server->tcpPort(), -1);
    EXPECT_EQ(server->tcp(), nullptr);
    tcp->TcpClose();
    EXPECT_FALSE(tcp->TryConnectToTCP("127.0.0.1", port, 2));
}

}  // namespace
