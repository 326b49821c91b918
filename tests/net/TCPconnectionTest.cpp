/*
 * Exercises the game-server TCP client against servers run on loopback: connecting, enciphered
 * requests, split and merged replies, misbehaving peers, reconnects and shutdown. The fixture
 * gives client and server one passphrase and records popups, rejects and animation switches
 * through static callbacks. Requests go out at once, but replies take effect as frames are
 * stepped, so a test sends and then steps until the static client state or the log shows the
 * result. The last tests hand commands straight to the dispatcher without a link. Token, Timeout
 * and the wait fields are static, so the fixture resets the channel after each test.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/store/Infoinspector.h"
#include "data/tables/DataBaseUser.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "gameserver/TcpGameChannel.h"
#include "net/tcp/TCPconnection.h"
#include "net/tcp/TcpConnectAttempt.h"
#include "net/tcp/TcpLink.h"
#include "shell/states/ISceneManager.h"
#include "support/EngineTest.h"
#include "wire/cipher/PacketTool.h"
#include "wire/formatters/ResponeChangeServerBundleFormatter.h"
#include "wire/formatters/ResponeRejectBundleFormatter.h"
#include "wire/formatters/ResponeResultBundleFormatter.h"
#include "wire/formatters/ResponeTokenBundleFormatter.h"
#include "wire/formatters/ResponeVersionBundleFormatter.h"

using engine::LogLevel;
using qvtools::TcpGameChannel;
using Tanglow::Common::Code;
namespace Common = Tanglow::Common;
using Fault = TcpGameChannel::Fault;

namespace {

constexpr const char* kPhrase = "tcp-test-phrase";
constexpr std::chrono::seconds kServerWait{5};

// Builds a command as the dispatcher takes it: the code beside a serialized, unenciphered record.
// This lets a test deliver a reply without a server or a frame header.
template <class T>
BundleCommand Reply(Code code, const T& record) {
    BundleCommand command;
    command.code = code;
    // The optional must hold a vector before it is dereferenced as the output buffer below.
    command.data.emplace();
    EXPECT_TRUE(Tanglow::Net::MessagePackSerializer::Serialize(record, *command.data));
    return command;
}

// A host that takes no connection: its accept queue is full (backlog 0, one connection parked in
// it, never accepted), so the kernel drops every further SYN and a connect neither succeeds nor
// is refused.
class SilentHost {
public:
    // Any early return leaves port_ at -1, which tests check before they use the host. The port is
    // published only after the parked connection is in place, so a positive port means the queue
    // is full.
    SilentHost() {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 0) != 0)
            return;
        // The bind used port 0, so the kernel chose one. getsockname writes that port into the
        // address, which the filler socket then connects to.
        socklen_t len = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &len);
        filler_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (filler_ >= 0 && ::connect(filler_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
            port_ = ntohs(address.sin_port);
    }
    // Both sockets have to stay open for the object's whole life: closing the listener would make
    // further connects be refused instead of hanging.
    ~SilentHost() {
        for (int fd : {filler_, listener_})
            if (fd >= 0) ::close(fd);
    }
    int port() const { return port_; }  // -1 when it could not be set up

private:
    int listener_ = -1;
    int filler_ = -1;
    int port_ = -1;
};

class TCPconnectionTest : public qvtest::EngineTest {
protected:
    TCPconnectionTest() {
        LoadEmptyScene();
        // The client's passphrase is process-wide and has to equal the one in the server's
        // options, or neither side could read the other's frames.
        Tanglow::Net::PacketTool::SetPassword(kPhrase);
        TcpGameChannel::Options options;
        options.passphrase = kPhrase;
        server = std::make_unique<TcpGameChannel>(options);
        std::string error;
        EXPECT_TRUE(server->start(&error)) << error;
        server->setState({{"accounts",
                           {{{"Mail", "ann@example.com"},
                             {"Password", "pw"},
                             {"UserID", 42},
                             {"Token", "token-ann"},
                             {"Res", "res.example"},
                             {"TName", "Ann"},
                             {"Wallet", 2.5}}}}});
        // A new user record for each test, so values found after a login come from that login's
        // reply.
        Quorvale::Infoinspector::CurrentUserInfo = std::make_shared<Quorvale::DataBaseUser>();
        tcp = world().CreateObject("TCPconnection")->AddComponent<TCPconnection>();
        // These callbacks capture the fixture, so they may be called only while it is alive.
        TCPconnection::Shell.showErrorText = [this](const std::string& text, int value) {
            popups.emplace_back(text, value);
        };
        TCPconnection::Shell.showReject = [this](const Common::ResponeRejectBundle& r) {
            rejects.push_back(r.Error.value_or(""));
        };
        TCPconnection::Shell.setConnectAnim = [this](bool on) { anim.push_back(on); };
        changed = TCPconnection::OnConnectionChanged.Subscribe([this] { ++changedCount; });
    }
    ~TCPconnectionTest() override {
        // The client's link is dropped while the server still runs. The passphrase is replaced
        // last because it outlives the fixture.
        TCPconnection::ResetChannel();
        server->stop();
        Tanglow::Net::PacketTool::SetPassword("");
    }

    // Returns once the server has taken the connection too, so a push reaches it.
    void Connect() {
        // The count is taken before connecting, so the wait asks for one more than that and also
        // works when a test has connected earlier.
        const std::size_t before = server->acceptedCount();
        ASSERT_TRUE(tcp->TryConnectToTCP("127.0.0.1", server->port(), 2));
        ASSERT_TRUE(server->waitForConnections(before + 1, kServerWait));
    }
    // A logged-in session as the server sees it, without the login exchange.
    void SignedIn() {
        // The same token goes to both sides: the server's state and the client's static field.
        // Setting only one would leave requests with a token that the server does not hold.
        server->editState([](nlohmann::json& s) { s["token"] = "token-ann"; });
        TCPconnection::Token = "token-ann";
    }
    // Gives up after 300 frames. Tests that need more call stepUntil with a limit of their own.
    bool Until(const std::function<bool()>& condition) { return stepUntil(condition, 300); }
    // A scene's reply wait; waitResult gets its outcome.
    void StartSceneWait(int16_t amount, Code target) {
        // The manager is created on the first wait and reused for later ones in the same test.
        if (!manager) {
            engine::Object* host = world().CreateObject("Manager");
            world().KeepAcrossSceneLoads(host);  // without a shell the manager loads build 0
            manager = host->AddComponent<ISceneManager>();
        }
        // Cleared before the task starts. A result left from an earlier wait would otherwise
        // satisfy the next has_value() check at once.
        waitResult.reset();
        manager->StartTask(
            manager->WaitForRespone(amount, target, [this](bool replied) { waitResult = replied; }));
    }

    std::unique_ptr<TcpGameChannel> server;
    TCPconnection* tcp = nullptr;
    std::vector<std::pair<std::string, int>> popups;
    std::vector<std::string> rejects;
    // Switches in the order they came, so a full retry reads as true, then false.
    std::vector<bool> anim;
    int changed = 0;
    // Counts firings of the connection-changed event. Tests use it to tell a lost link, which
    // fires once, from a deliberate close, which does not fire.
    int changedCount = 0;
    ISceneManager* manager = nullptr;
    // Empty while the wait runs, true when the replies came, false when it timed out.
    std::optional<bool> waitResult;
};

// --- connecting and requests against the local server ---

TEST_F(TCPconnectionTest, LoginReplyReachesTheStoreAndTheToken) {
    Connect();
    EXPECT_TRUE(TCPconnection::GetisOnline());
    EXPECT_TRUE(tcp->IsConnection());
    EXPECT_TRUE(log().Contains("Connect server Sucessful: 127.0.0.1:" + std::to_string(server->port())));

    ASSERT_TRUE(TCPconnection::Login("ann@example.com", "pw"));
    // The token serves as the sign that the reply has been applied, so the fields below are read
    // only after it.
    ASSERT_TRUE(Until([] { return !TCPconnection::Token.empty(); })) << log().Dump();
    EXPECT_EQ(TCPconnection::Token, "token-ann");
    EXPECT_EQ(TCPconnection::AssetHostname, "res.example");
    // The account in the fixture reaches the store under other names: UserID 42 becomes UUID, and
    // TName "Ann" becomes accountID.
    auto user = Quorvale::Infoinspector::GetCurrentUserInfo();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->UUID, 42);
    EXPECT_EQ(user->accountID, "Ann");
    EXPECT_FLOAT_EQ(user->Wallet, 2.5f);

    auto got = server->received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].code, 1);
    EXPECT_EQ(got[0].body["Mail"], "ann@example.com");
    EXPECT_EQ(got[0].body["PW"], "pw");
    EXPECT_EQ(got[0].body["Auth"], "");
}

TEST_F(TCPconnectionTest, RefusedLoginShowsTheServersErrorAndLeavesTheToken) {
    Connect();
    ASSERT_TRUE(TCPconnection::Login("ann@example.com", "wrong"));
    // A refusal comes back as a reply of its own, so the test waits for the reject callback. The
    // token could not serve as a signal here because it must stay empty.
    ASSERT_TRUE(Until([&] { return !rejects.empty(); }));
    EXPECT_EQ(rejects, std::vector<std::string>{"login refused"});
    EXPECT_TRUE(log().Contains(LogLevel::Error, "login refused"));
    EXPECT_EQ(TCPconnection::Token, "");
}

TEST_F(TCPconnectionTest, RequestsCarryTheirFieldsAndTheToken) {
    Connect();
    SignedIn();
    ASSERT_TRUE(TCPconnection::RequestWatering({3, 5}));
    ASSERT_TRUE(TCPconnection::RequestHarvest({7}));
    ASSERT_TRUE(TCPconnection::RequestEditTeam({{1, 2, -1, -1}}));
    // No frame is stepped between the three requests and this wait, so they have to leave the
    // client without the world's help.
    ASSERT_TRUE(server->waitForReceived(3, kServerWait));
    auto got = server->received();
    EXPECT_EQ(got[0].code, 53);
    // Index lists travel with -1 appended: {3, 5} arrives as [3, 5, -1] and {7} as [7, -1]. The
    // team rows are sent as given, since their own -1 entries are part of the data.
    EXPECT_EQ(got[0].body["Index"], nlohmann::json({3, 5, -1}));
    EXPECT_EQ(got[0].body["Action"], 1);
    EXPECT_EQ(got[0].body["Token"], "token-ann");
    EXPECT_EQ(got[1].body["Index"], nlohmann::json({7, -1}));
    EXPECT_EQ(got[1].body["Action"], 2);
    EXPECT_EQ(got[2].code, 14);
    EXPECT_EQ(got[2].body["Team"], nlohmann::json({{1, 2, -1, -1}}));
}

TEST_F(TCPconnectionTest, RegisterSendsTheAccountAndTheDeviceAndItsReplyIsApplied) {
    // The device fields are set before the request is made, because Register reads them from the
    // application.
    engine::Application::Current().deviceModel = "Pixel Test";
    engine::Application::Current().operatingSystem = "TestOS 9";
    // A static flag that the wait below polls. Left true by earlier code, it would end that wait
    // before the reply came.
    Quorvale::Infoinspector::isRegister = false;
    Connect();
    ASSERT_TRUE(TCPconnection::Register("bo@example.com", "secret"));
    ASSERT_TRUE(Until([] { return Quorvale::Infoinspector::isRegister; })) << log().Dump();
    auto got = server->received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].code, 8);
    EXPECT_EQ(got[0].body["Mail"], "bo@example.com");
    EXPECT_EQ(got[0].body["PW"], "secret");
    // Register takes no separate name, so the mail address is sent in this field too.
    EXPECT_EQ(got[0].body["TName"], "bo@example.com");
    EXPECT_EQ(got[0].body["DMod"], "Pixel Test");
    EXPECT_EQ(got[0].body["DVer"], "TestOS 9");
    EXPECT_EQ(got[0].body["Token"], "");
    EXPECT_TRUE(got[0].body.contains("Time"));
    // The server issued a session for the new account and the reply carried it.
    EXPECT_FALSE(TCPconnection::Token.empty());
    EXPECT_EQ(TCPconnection::Token, server->state().value("token", std::string()));
}

TEST_F(TCPconnectionTest, ChooseRoleSendsTheRoleAndTheToken) {
    Connect();
    SignedIn();
    // The key under "replies" is not the request's code: ChooseRole goes out as code 5 and is
    // answered with the record stored under 12.
    server->editState([](nlohmann::json& s) { s["replies"]["12"] = {{"Token", "token-role"}}; });
    ASSERT_TRUE(TCPconnection::ChooseRole(7));
    ASSERT_TRUE(Until([] { return TCPconnection::Token == "token-role"; })) << log().Dump();
    auto got = server->received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].code, 5);
    EXPECT_EQ(got[0].body["RoleID"], 7);
    // The request carries the token held at the time of the call. The new one from the reply
    // replaces it only afterwards.
    EXPECT_EQ(got[0].body["Token"], "token-ann");
    EXPECT_TRUE(got[0].body.contains("Time"));
}

TEST_F(TCPconnectionTest, WithoutAConnectionEveryRequestReturnsFalseAndSendsNothing) {
    const std::vector<std::pair<const char*, std::function<bool()>>> requests = {
        {"Login", [] { return TCPconnection::Login("a", "b"); }},
        {"EnterWorld", [] { return TCPconnection::EnterWorld(3); }},
        {"RequestPlayerInfo", [] { return TCPconnection::RequestPlayerInfo(); }},
        {"RequestWatering", [] { return TCPconnection::RequestWatering({1}); }},
        {"RequestReConnection", [] { return TCPconnection::RequestReConnection(); }},
    };
    for (const auto& [name, request] : requests) {
        EXPECT_FALSE(request()) << name;
        // The warning has to name the method that was called, as in "TCPconnection.Login: not
        // connected", so a failed request can be traced from the log.
        EXPECT_TRUE(
            log().Contains(LogLevel::Warning, std::string("TCPconnection.") + name + ": not connected"))
            << name;
    }
    EXPECT_TRUE(popups.empty());
    EXPECT_EQ(server->receivedCount(), 0u);
}

TEST_F(TCPconnectionTest, TheServerRefusesARecordWithFieldsOfTheWrongTypeAndGoesOn) {
    // A peer other than this client: the login record with a number for its mail.
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(server->port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The server's own helper builds the frame, so only the field types are wrong: a number, an
    // array and a boolean.
    const std::vector<uint8_t> frame = server->frame({1, {{"Mail", 5}, {"PW", {1, 2}}, {"Token", false}}});
    // MSG_NOSIGNAL turns a write to a closed peer into an error return. Without it, SIGPIPE could
    // end the whole test process.
    ASSERT_EQ(::send(fd, frame.data(), frame.size(), MSG_NOSIGNAL), static_cast<ssize_t>(frame.size()));
    uint8_t header[4] = {};
    ASSERT_EQ(::recv(fd, header, sizeof header, MSG_WAITALL), 4);
    // The code sits in bytes 2 and 3 of the header, low byte first: 1 and 4 give 1 + 4 * 256 =
    // 1025.
    EXPECT_EQ(header[2] | (header[3] << 8), 1025);
    ::close(fd);

    Connect();
    // An ordinary login on a new connection shows that the bad record did not stop the server.
    ASSERT_TRUE(TCPconnection::Login("ann@example.com", "pw"));
    ASSERT_TRUE(Until([] { return !TCPconnection::Token.empty(); })) << log().Dump();
    EXPECT_EQ(TCPconnection::Token, "token-ann");
}

TEST_F(TCPconnectionTest, AChangedPassPhraseEnciphersTheNextRequest) {
    Connect();
    SignedIn();
    ASSERT_TRUE(TCPconnection::RequestPlayerInfo());
    ASSERT_TRUE(server->waitForReceived(1, kServerWait));
    // The old link is closed before the passphrase changes, so no frame on it is handled with the
    // new one.
    tcp->TcpClose();

    TcpGameChannel::Options options;
    options.passphrase = "another-phrase";
    TcpGameChannel other(options);
    ASSERT_TRUE(other.start());
    // Set before the login is sent, with the component kept as it is. The test fails if the client
    // holds on to a key derived from the first phrase.
    Tanglow::Net::PacketTool::SetPassword("another-phrase");
    ASSERT_TRUE(tcp->TryConnectToTCP("127.0.0.1", other.port(), 2));
    ASSERT_TRUE(TCPconnection::Login("ann@example.com", "pw"));
    ASSERT_TRUE(other.waitForReceived(1, kServerWait));
    EXPECT_TRUE(other.received()[0].deciphered);
    EXPECT_EQ(other.received()[0].body["Mail"], "ann@example.com");
}

// --- how replies arrive ---

TEST_F(TCPconnectionTest, AReplySplitAcrossReadsIsJoinedBeforeDeciphering) {
    Connect();
    SignedIn();
    server->editState([](nlohmann::json& s) {
        s["replies"]["12"] = {{"Token", "token-split"}, {"Name", "Ann"}};
    });
    // Faults are keyed by the request's code, here 15 for RequestPlayerInfo, while the reply
    // record above is keyed by 12.
    server->setFault(15, Fault::Split);
    ASSERT_TRUE(TCPconnection::RequestPlayerInfo());
    ASSERT_TRUE(Until([] { return TCPconnection::Token == "token-split"; })) << log().Dump();
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "CODE:ResponePlayer"));
    // Three pieces: one warning of four numbers for each piece after the first.
    int pieces = 0;
    // Four numbers have three spaces between them, so exactly three spaces marks such a warning.
    // Three pieces give two of them. Another warning with three spaces would be counted as well,
    // so new log texts can upset this check.
    for (const auto& line : log().lines())
        if (line.level == LogLevel::Warning && std::count(line.text.begin(), line.text.end(), ' ') == 3)
            ++pieces;
    EXPECT_EQ(pieces, 2) << log().Dump();
    EXPECT_FALSE(log().Contains("解析失敗"));
}

TEST_F(TCPconnectionTest, SeveralRepliesInOneReadAreAllApplied) {
    Connect();
    Common::ResponeResultBundle result;
    result.Exp = 77;
    // The amount is set before the wait flag, and both before the push, so all three replies are
    // counted.
    TCPconnection::SetBundleAmount(3);
    TCPconnection::SetWaitRespone(true);
    ASSERT_TRUE(server->push(
        {{1001, {{"Token", "first"}}}, {34, {{"Exp", 77}, {"Token", "t"}}}, {1001, {{"Token", "second"}}}}));
    ASSERT_TRUE(Until([] { return !TCPconnection::GetWaitRespone(); })) << log().Dump();
    // All three replies carry a token, so the value left at the end shows that they were applied
    // in the order sent.
    EXPECT_EQ(TCPconnection::Token, "second");
    ASSERT_TRUE(TCPconnection::GetLatestBundle());
    EXPECT_EQ(TCPconnection::GetLatestBundle()->Exp, 77);
    EXPECT_EQ(TCPconnection::bundleAmount.load(), 0);
}

TEST_F(TCPconnectionTest, TwoRepliesMergedInOneWriteAreBothAppliedAndEndTheSceneWait) {
    Connect();
    SignedIn();
    server->editState([](nlohmann::json& s) { s["replies"]["12"] = {{"Token", "token-merged"}}; });
    server->setFault(15, Fault::Merge);
    ASSERT_TRUE(TCPconnection::RequestPlayerInfo());
    // Started before another frame is stepped, so the wait is in place when the replies are
    // pumped. It asks for two because the fault answers the single request twice.
    StartSceneWait(2, Code::ResponePlayer);
    ASSERT_TRUE(Until([&] { return waitResult.has_value(); })) << log().Dump();
    EXPECT_TRUE(*waitResult);
    EXPECT_EQ(TCPconnection::Token, "token-merged");
    int arrived = 0;
    for (const auto& line : log().lines())
        if (line.text == "Respone: ResponePlayer") ++arrived;
    // One log line for each reply proves that both were dispatched. The token alone could not,
    // since a single reply would set it too.
    EXPECT_EQ(arrived, 2);
    EXPECT_FALSE(log().Contains("解析失敗"));
    EXPECT_FALSE(log().Contains("封包數量異常"));
    EXPECT_TRUE(tcp->IsConnection());
}

TEST_F(TCPconnectionTest, ASilentServerFailsTheSceneWaitAndTheLinkStaysUsable) {
    TCPconnection::Timeout = 1;  // the wait lasts Timeout + 2 s; a silent peer costs that much
    Connect();
    SignedIn();
    server->editState([](nlohmann::json& s) { s["replies"]["12"] = {{"Token", "token-late"}}; });
    server->setFault(15, Fault::Silence);
    ASSERT_TRUE(TCPconnection::RequestPlayerInfo());
    StartSceneWait(1, Code::ResponePlayer);
    ASSERT_TRUE(Until([&] { return waitResult.has_value(); })) << log().Dump();
    EXPECT_FALSE(*waitResult);
    // The request did reach the server, so the failed wait comes from the missing reply and not
    // from a failed send.
    EXPECT_EQ(server->receivedCount(), 1u);
    EXPECT_EQ(TCPconnection::Token, "token-ann");
    // A wait that times out is no lost connection: the link, its stream and the event count stay
    // untouched, so the next request can use the same link.
    EXPECT_TRUE(tcp->IsConnection());
    EXPECT_TRUE(TCPconnection::HasStream());
    EXPECT_EQ(changedCount, 0);

    // The same request answered now ends a new wait as a success.
    server->clearFaults();
    ASSERT_TRUE(TCPconnection::RequestPlayerInfo());
    StartSceneWait(1, Code::ResponePlayer);
    ASSERT_TRUE(Until([&] { return waitResult.has_value(); })) << log().Dump();
    EXPECT_TRUE(*waitResult);
    EXPECT_EQ(TCPconnection::Token, "token-late");
}

TEST_F(TCPconnectionTest, TheVersionFrameArrivesPlainAndSetsTheTimeout) {
    // No request is made in this test. The server sends the version when a connection opens, so
    // its state and the client's wait fields have to be set before Connect.
    server->editState([](nlohmann::json& s) { s["version"] = {{"Ver", "3.1.4"}, {"Timeout", 25}}; });
    TCPconnection::SetTargetBundle(Code::ResponeVersion);
    TCPconnection::SetWaitRespone(true);
    Connect();
    ASSERT_TRUE(Until([] { return !TCPconnection::GetWaitRespone(); })) << log().Dump();
    EXPECT_EQ(tcp->Version, "3.1.4");
    EXPECT_EQ(TCPconnection::Timeout, 25);
    EXPECT_NE(TCPconnection::launchTime.Ticks(), 0);
}

TEST_F(TCPconnectionTest, AFrameOfCode1000IsQueuedAsItWasReadWithoutDeciphering) {
    Connect();
    // Length 20, code 1000, then 16 plain bytes: the map {"Ver": "1.23456789"}.
    std::vector<uint8_t> frame = {20, 0, 0xE8, 0x03, 0x81, 0xA3, 'V', 'e', 'r', 0xAA};
    for (char c : std::string("1.23456789")) frame.push_back(static_cast<uint8_t>(c));
    // The length in the header counts the header itself: 4 header bytes, 6 bytes up to the value's
    // text and 10 characters make 20.
    ASSERT_EQ(frame.size(), 20u);
    TCPconnection::SetTargetBundle(Code::ResponeVersion);
    TCPconnection::SetWaitRespone(true);
    ASSERT_TRUE(server->pushRaw(frame));
    ASSERT_TRUE(Until([] { return !TCPconnection::GetWaitRespone(); })) << log().Dump();
    EXPECT_EQ(tcp->Version, "1.23456789");
    EXPECT_FALSE(log().Contains("解析失敗"));
}

TEST_F(TCPconnectionTest, MoreRepliesThanTheQueueHoldsArriveAllAndInOrder) {
    Connect();
    // One hundred more than the queue holds, so the reader has to cope with a full queue without
    // dropping a reply.
    const int count = static_cast<int>(TCPconnection::kMaxQueuedReplies) + 100;
    std::vector<TcpGameChannel::Reply> replies;
    for (int i = 0; i < count; ++i) replies.push_back({1001, {{"Token", "t" + std::to_string(i)}}});
    std::vector<std::string> seen;
    // The awaited amount is a 16-bit number, so the count must stay below 32768 if the queue limit
    // is raised.
    TCPconnection::SetBundleAmount(static_cast<int16_t>(count));
    TCPconnection::SetWaitRespone(true);
    ASSERT_TRUE(server->push(replies));
    // Each frame's idle wait ends at the first new reply, so a frame may take as few as one.
    ASSERT_TRUE(stepUntil(
        [&] {
            // Runs between frames and records the last token that each one left. Replies applied
            // earlier in the same frame go unseen, so the list may be shorter than the count.
            if (seen.empty() || seen.back() != TCPconnection::Token) seen.push_back(TCPconnection::Token);
            return !TCPconnection::GetWaitRespone();
        },
        count + 100))
        << log().Dump();
    EXPECT_EQ(TCPconnection::Token, "t" + std::to_string(count - 1));
    // Pumped a frame's worth at a time, oldest first.
    std::vector<int> numbers;
    // Skips the empty token seen before the first reply and turns "t12" into 12.
    for (const auto& token : seen)
        if (!token.empty()) numbers.push_back(std::stoi(token.substr(1)));
    for (size_t i = 1; i < numbers.size(); ++i) EXPECT_LT(numbers[i - 1], numbers[i]);
    // Division rounded up gives the fewest frames that could have done the work. With 105 replies
    // and at most 10 a frame, (105 + 9) / 10 = 11. Fewer samples would mean that a frame went over
    // its limit.
    EXPECT_GE(numbers.size(),
              (count + TCPconnection::kMaxRepliesPerFrame - 1) / TCPconnection::kMaxRepliesPerFrame);
}

// --- a peer that misbehaves: the connection ends, nothing is applied ---

struct BrokenPeerCase {
    const char* name;
    Fault fault;
    // Part of the error text that this fault must leave in the log.
    const char* logged;
};

// Derives from the main fixture, so each fault gets a fresh server and link.
class TCPconnectionBrokenPeerTest : public TCPconnectionTest,
                                    public ::testing::WithParamInterface<BrokenPeerCase> {};

TEST_P(TCPconnectionBrokenPeerTest, EndsTheConnectionAndAppliesNothing) {
    Connect();
    SignedIn();
    // A token that differs from the current one, so a reply applied by mistake would show.
    server->editState([](nlohmann::json& s) { s["replies"]["12"] = {{"Token", "token-changed"}}; });
    server->setFault(15, GetParam().fault);
    ASSERT_TRUE(TCPconnection::RequestPlayerInfo());
    ASSERT_TRUE(Until([&] { return !tcp->IsConnection(); })) << log().Dump();
    EXPECT_EQ(TCPconnection::Token, "token-ann");
    EXPECT_FALSE(TCPconnection::HasStream());
    // Exactly one event for each lost link, however the peer caused the loss.
    EXPECT_EQ(changedCount, 1);
    EXPECT_TRUE(log().Contains(LogLevel::Error, GetParam().logged)) << log().Dump();
    // The next request finds no connection rather than a dead socket.
    EXPECT_FALSE(TCPconnection::RequestPlayerInfo());
}

// The case names become part of the test names, where gtest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Faults, TCPconnectionBrokenPeerTest,
                         ::testing::Values(BrokenPeerCase{"Close", Fault::Close, "IOException : "},
                                           BrokenPeerCase{"BadLength", Fault::BadLength, "below the header"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TCPconnectionTest, ABodyThatDoesNotDecipherIsLoggedAndTheLinkGoesOn) {
    Connect();
    SignedIn();
    server->editState([](nlohmann::json& s) { s["replies"]["12"] = {{"Token", "token-changed"}}; });
    server->setFault(15, Fault::BadCipher);
    ASSERT_TRUE(TCPconnection::RequestPlayerInfo());
    ASSERT_TRUE(Until([&] { return log().Contains(LogLevel::Error, "解析失敗:  ResponePlayer -"); }))
        << log().Dump();
    EXPECT_TRUE(log().Contains(LogLevel::Error, "did not decipher"));
    EXPECT_EQ(TCPconnection::Token, "token-ann");
    // Unlike a bad length, a bad body leaves the frame boundaries intact. The client can drop this
    // one reply and keep reading at the next header.
    EXPECT_TRUE(TCPconnection::HasStream());
    EXPECT_EQ(changedCount, 0);

    // The frames after it read as before.
    server->clearFaults();
    // With the fault cleared, the same request delivers the token that was withheld before, over
    // the same link.
    ASSERT_TRUE(TCPconnection::RequestPlayerInfo());
    ASSERT_TRUE(Until([] { return TCPconnection::Token == "token-changed"; })) << log().Dump();
    EXPECT_TRUE(TCPconnection::HasStream());
    EXPECT_EQ(changedCount, 0);
}

TEST_F(TCPconnectionTest, ClosingOurselvesIsNoLostConnection) {
    Connect();
    tcp->TcpClose();
    // A few frames give the ended listener time to report, so a false loss would show up in the
    // checks below.
    stepFrames(3);
    // IsConnection stays true after a deliberate close. It says that no link was lost, not that
    // one is open; HasStream answers that.
    EXPECT_TRUE(tcp->IsConnection());
    EXPECT_EQ(changedCount, 0);
    EXPECT_FALSE(log().Contains("IOException"));
}

// --- connecting ---

TEST_F(TCPconnectionTest, ConnectFailuresAreSilentOrShowThePopup) {
    // An empty host fails without a popup, which the count of one after the next attempt confirms.
    EXPECT_FALSE(tcp->TryConnectToTCP("", server->port(), 2));
    EXPECT_EQ(TCPconnection::Status.load(), TCPconnection::ConnectStatus::Disconnect);

    EXPECT_FALSE(tcp->TryConnectToTCP("localhost", server->port(), 2));  // not a numeric address
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "離開網路連線: "));
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0], std::make_pair(std::string("網路斷線"), 2));

    // With this flag set, even an address that would accept is refused. The popup then carries 0,
    // and the server never sees a connection.
    TCPconnection::BreakConnectNetWork = true;
    EXPECT_FALSE(tcp->TryConnectToTCP("127.0.0.1", server->port(), 2));
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_EQ(popups[1].second, 0);
    EXPECT_EQ(server->acceptedCount(), 0u);
}

TEST_F(TCPconnectionTest, RetryReconnectsOnAWorkerAndSendsTheReconnection) {
    // Sets the tokens without connecting, since the retry has to open the link itself from the
    // host and port stored below.
    SignedIn();
    tcp->HostnameHaverServer = "127.0.0.1";
    tcp->PORTHaverServer = server->port();
    tcp->TCPReTry();
    ASSERT_FALSE(anim.empty());
    EXPECT_TRUE(anim[0]);
    ASSERT_TRUE(Until([&] { return tcp->isResult; })) << log().Dump();
    EXPECT_EQ(anim, (std::vector<bool>{true, false}));
    auto got = server->received();
    ASSERT_EQ(got.size(), 1u);
    // The worker does not stop at connecting. It also sends the reconnection request with the held
    // token, so the session can continue.
    EXPECT_EQ(got[0].code, 1002);
    EXPECT_EQ(got[0].body["Token"], "token-ann");
}

TEST_F(TCPconnectionTest, RetryGivesUpAfterItsAttemptsAndFiresTheEventOnce) {
    // Read before the stop, while the server still holds the port.
    const int port = server->port();
    server->stop();  // nothing listens there now: each attempt is refused at once
    tcp->HostnameHaverServer = "127.0.0.1";
    tcp->PORTHaverServer = port;
    tcp->TCPReTry();
    // The second animation switch marks the end of the whole retry. The limit is 3000 frames
    // because 301 attempts may not fit in the usual 300.
    ASSERT_TRUE(stepUntil([&] { return anim.size() == 2; }, 3000));
    // One event for the whole series, not one for each failed attempt.
    EXPECT_EQ(changedCount, 1);
    EXPECT_FALSE(tcp->IsConnection());
    EXPECT_TRUE(log().Contains("no connection after 301 attempts"));
    EXPECT_TRUE(popups.empty());
}

TEST_F(TCPconnectionTest, ChangeServerFollowsOnlyConfiguredHosts) {
    Common::ResponeChangeServerBundle elsewhere;
    elsewhere.IP = "10.1.2.3";
    elsewhere.Port = server->port();
    TCPconnection::Dispatch(Reply(Code::ResponeChangeServer, elsewhere));
    stepFrames(3);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "\"10.1.2.3\" is not a configured server"));
    // A refused host is not stored either, so a later retry cannot pick it up.
    EXPECT_EQ(tcp->HostnameHaverServer, "");

    Common::ResponeChangeServerBundle listed;
    listed.IP = "127.0.0.1";
    listed.Port = server->port();
    TCPconnection::Dispatch(Reply(Code::ResponeChangeServer, listed));
    ASSERT_TRUE(Until([] { return TCPconnection::GetisOnline(); }));
    EXPECT_TRUE(server->waitForConnections(1, kServerWait));
    // The port taken from the reply is remembered, which is what a retry would connect to.
    EXPECT_EQ(tcp->PORTHaverServer, server->port());
}

TEST_F(TCPconnectionTest, AForeignHostKeepsTheLiveLink) {
    Connect();
    SignedIn();
    Common::ResponeChangeServerBundle elsewhere;
    elsewhere.IP = "10.1.2.3";
    elsewhere.Port = server->port();
    TCPconnection::Dispatch(Reply(Code::ResponeChangeServer, elsewhere));
    stepFrames(3);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "\"10.1.2.3\" is not a configured server"));
    // The host is checked before the old link is given up. In the other order, a refused reply
    // would leave the client with no server.
    EXPECT_TRUE(TCPconnection::HasStream());
    EXPECT_EQ(changedCount, 0);
    server->editState([](nlohmann::json& s) { s["replies"]["12"] = {{"Token", "token-after"}}; });
    ASSERT_TRUE(TCPconnection::RequestPlayerInfo());
    ASSERT_TRUE(Until([] { return TCPconnection::Token == "token-after"; })) << log().Dump();
    // Still the first connection, so the answered request used the original link and not a silent
    // reconnect.
    EXPECT_EQ(server->acceptedCount(), 1u);
}

TEST_F(TCPconnectionTest, StartChangeServerThreadConnectsToTheConfiguredHostOnPort5060) {
    // Port 5060 is fixed, so this server takes it on a loopback address of its own.
    TcpGameChannel::Options options;
    options.passphrase = kPhrase;
    options.port = TCPconnection::kChangeServerPort;
    // Gives a last octet from 2 to 251: process 1000 gets 2 and process 1249 gets 251. Test
    // processes running side by side thus seldom meet on the fixed port.
    options.host = "127.60.60." + std::to_string(2 + ::getpid() % 250);
    TcpGameChannel changeServer(options);
    std::string error;
    if (!changeServer.start(&error)) GTEST_SKIP() << options.host << ":5060 is taken: " << error;
    TCPconnection::ChangeServerHost = options.host;

    tcp->StartChangeServerThread();
    ASSERT_TRUE(Until([] { return TCPconnection::GetisOnline(); })) << log().Dump();
    EXPECT_TRUE(changeServer.waitForConnections(1, kServerWait));
    EXPECT_TRUE(tcp->IsConnection());
    EXPECT_TRUE(log().Contains("Connect server Sucessful: " + options.host + ":5060"));
    // The fixture's own server must stay untouched, which shows that the configured host was used.
    EXPECT_EQ(server->acceptedCount(), 0u);

    // Its listener runs with flag 2: the server closing is a lost connection.
    changeServer.setFault(15, Fault::Close);
    ASSERT_TRUE(TCPconnection::RequestPlayerInfo());
    ASSERT_TRUE(Until([&] { return !tcp->IsConnection(); })) << log().Dump();
    EXPECT_EQ(changedCount, 1);
}

TEST_F(TCPconnectionTest, AConnectToASilentHostTimesOutAfterThreeSecondsOfEngineTime) {
    SilentHost silent;
    ASSERT_GT(silent.port(), 0);
    Common::ResponeChangeServerBundle listed;
    listed.IP = "127.0.0.1";
    listed.Port = silent.port();
    // Taken before the dispatch, so the measured time covers the whole attempt. It is engine time,
    // which moves with stepped frames and not with the wall clock.
    const int64_t start = world().clock().unscaledTimeNs();
    TCPconnection::Dispatch(Reply(Code::ResponeChangeServer, listed));
    // No frame has run yet, so the dispatch itself starts the worker.
    ASSERT_EQ(TcpConnectAttempt::LiveWorkers(), 1u);
    // Stops just short of the limit to show that the attempt is not given up early. At most 30
    // more frames may then pass before it ends.
    stepSeconds(2.9);
    EXPECT_EQ(TcpConnectAttempt::LiveWorkers(), 1u);
    EXPECT_EQ(TCPconnection::Status.load(), TCPconnection::ConnectStatus::Connecting);
    ASSERT_TRUE(stepUntil([] { return TcpConnectAttempt::LiveWorkers() == 0; }, 30)) << log().Dump();
    const double waited = double(world().clock().unscaledTimeNs() - start) / 1e9;
    EXPECT_GE(waited, 3.0);
    // The margin above 3 seconds allows for the time-out being noticed only on a frame.
    EXPECT_LT(waited, 3.2);
    // A time-out is silent: no popup, the status stays Connecting, nothing was lost.
    EXPECT_FALSE(tcp->IsConnection());
    EXPECT_FALSE(TCPconnection::HasStream());
    EXPECT_EQ(TCPconnection::Status.load(), TCPconnection::ConnectStatus::Connecting);
    EXPECT_TRUE(popups.empty());
    EXPECT_EQ(changedCount, 0);
}

// --- stopping: disabling the component or quitting ends every thread it started ---

struct StopCase {
    const char* name;
    bool attemptInFlight;  // else a link is open
    bool quit;             // else the component is disabled
};

class TCPconnectionStopTest : public TCPconnectionTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(TCPconnectionStopTest, LeavesNoThreadAndNoConnection) {
    // Created in all four cases but used only when an attempt is to be in flight.
    SilentHost silent;
    if (GetParam().attemptInFlight) {
        ASSERT_GT(silent.port(), 0);
        Common::ResponeChangeServerBundle listed;
        listed.IP = "127.0.0.1";
        listed.Port = silent.port();
        TCPconnection::Dispatch(Reply(Code::ResponeChangeServer, listed));
        stepFrames(2);
        // Makes sure that the attempt is still hanging. Had it ended already, the check for zero
        // workers below would prove nothing.
        ASSERT_EQ(TcpConnectAttempt::LiveWorkers(), 1u);
    } else {
        Connect();
        ASSERT_EQ(TcpLink::LiveListeners(), 1u);
    }
    if (GetParam().quit) {
        engine::Application::Quit();
        // Quitting takes effect in the next frame, so one is stepped before the checks.
        stepFrames(1);
        ASSERT_TRUE(world().stopped());
    } else {
        // No frame follows, so disabling must have ended the threads by the time the call returns.
        tcp->SetEnabled(false);
    }
    EXPECT_EQ(TcpLink::LiveListeners(), 0u);
    EXPECT_EQ(TcpConnectAttempt::LiveWorkers(), 0u);
    EXPECT_FALSE(TCPconnection::HasStream());
    EXPECT_FALSE(log().Contains("IOException"));
    // Stopping on purpose counts as no loss, so neither the event nor a read error may appear.
    EXPECT_EQ(changedCount, 0);
    if (!GetParam().attemptInFlight) {
        EXPECT_TRUE(server->waitForOpenConnections(0, kServerWait));  // the server saw it end
    }
}

// The two flags after the name are attemptInFlight and quit, in that order, and the four rows
// cover each combination.
INSTANTIATE_TEST_SUITE_P(Stops, TCPconnectionStopTest,
                         ::testing::Values(StopCase{"DisabledWithALink", false, false},
                                           StopCase{"DisabledWhileConnecting", true, false},
                                           StopCase{"QuitWithALink", false, true},
                                           StopCase{"QuitWhileConnecting", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the dispatcher on its own ---

TEST_F(TCPconnectionTest, VersionReplyWithAnOutOfRangeTimeoutIsRefused) {
    Common::ResponeVersionBundle version;
    version.Version = "9";
    version.Timeout = 100000;
    TCPconnection::Dispatch(Reply(Code::ResponeVersion, version));
    // The record is refused as a whole: Timeout keeps its earlier 10, and the valid version text
    // "9" is not taken either.
    EXPECT_EQ(TCPconnection::Timeout, 10);
    EXPECT_EQ(tcp->Version, "");
    EXPECT_TRUE(log().Contains(LogLevel::Error, "解析失敗:  ResponeVersion -Timeout 100000"));
}

TEST_F(TCPconnectionTest, UnlistedCodesAreTakenWithoutDecodingAndListedOnesWithoutDataAreLogged) {
    TCPconnection::Dispatch(BundleCommand{Code::ResponeSignInForm, std::nullopt});
    // The byte 0xc1 is never valid in MessagePack, so the lack of a parse error shows that the
    // data was not decoded.
    TCPconnection::Dispatch(BundleCommand{Code::DecodeFail, std::vector<uint8_t>{0xc1}});
    EXPECT_FALSE(log().Contains("解析失敗"));
    TCPconnection::Dispatch(BundleCommand{Code::ResponeToken, std::nullopt});
    EXPECT_TRUE(log().Contains(LogLevel::Error, "解析失敗:  ResponeToken -no data"));
    TCPconnection::Dispatch(BundleCommand{Code::ResponeToken, std::vector<uint8_t>{0xc0}});  // nil
    EXPECT_TRUE(log().Contains(LogLevel::Error, "解析失敗:  ResponeToken -nil record"));
    EXPECT_EQ(TCPconnection::Token, "");
}

TEST_F(TCPconnectionTest, WaitFieldsCountRepliesButNotErrors) {
    Common::ResponeTokenBundle token;
    Common::ResponeRejectBundle reject;
    reject.Error = "boom";
    // Two replies awaited, no target code: an error reply does not count.
    TCPconnection::SetBundleAmount(2);
    TCPconnection::SetWaitRespone(true);
    TCPconnection::Dispatch(Reply(Code::ResponeError, reject));
    EXPECT_TRUE(TCPconnection::GetWaitRespone());
    EXPECT_EQ(TCPconnection::bundleAmount.load(), 2);
    TCPconnection::Dispatch(Reply(Code::ResponeToken, token));
    EXPECT_TRUE(TCPconnection::GetWaitRespone());
    // The amount went from 2 to 1 with the first token reply, and this one brings it to 0, which
    // ends the wait.
    TCPconnection::Dispatch(Reply(Code::ResponeToken, token));
    EXPECT_FALSE(TCPconnection::GetWaitRespone());
    EXPECT_EQ(rejects, std::vector<std::string>{"boom"});

    // With target code 32 as well, the wait ends only once that reply has also come.
    TCPconnection::SetBundleAmount(2);
    TCPconnection::SetTargetBundle(Code::ResponeStage);
    TCPconnection::SetWaitRespone(true);
    TCPconnection::Dispatch(Reply(Code::ResponeToken, token));
    TCPconnection::Dispatch(Reply(Code::ResponeToken, token));
    // The amount is used up by now, yet the wait holds because the target code has not been seen.
    // The target reply is thus the third to arrive, although the amount was 2.
    EXPECT_TRUE(TCPconnection::GetWaitRespone());
    // 0x80 is an empty MessagePack map, so this is a readable record with no fields set.
    TCPconnection::Dispatch(BundleCommand{Code::ResponeStage, std::vector<uint8_t>{0x80}});
    EXPECT_FALSE(TCPconnection::GetWaitRespone());
    // The target is cleared when the wait ends, so the next wait does not inherit it.
    EXPECT_EQ(TCPconnection::targetBundle.load(), Code::None);
}

}  // namespace
