#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/store/Infoinspector.h"
#include "data/tables/DataBaseUser.h"
#include "engine/core/Object.h"
#include "gameserver/TcpGameChannel.h"
#include "net/tcp/TCPconnection.h"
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

template <class T>
BundleCommand Reply(Code code, const T& record) {
    BundleCommand command;
    command.code = code;
    command.data.emplace();
    EXPECT_TRUE(Tanglow::Net::MessagePackSerializer::Serialize(record, *command.data));
    return command;
}

class TCPconnectionTest : public qvtest::EngineTest {
protected:
    TCPconnectionTest() {
        LoadEmptyScene();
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
        Quorvale::Infoinspector::CurrentUserInfo = std::make_shared<Quorvale::DataBaseUser>();
        tcp = world().CreateObject("TCPconnection")->AddComponent<TCPconnection>();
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
        TCPconnection::ResetChannel();
        server->stop();
        Tanglow::Net::PacketTool::SetPassword("");
    }

    // Returns once the server has taken the connection too, so a push reaches it.
    void Connect() {
        const std::size_t before = server->acceptedCount();
        ASSERT_TRUE(tcp->TryConnectToTCP("127.0.0.1", server->port(), 2));
        ASSERT_TRUE(server->waitForConnections(before + 1, kServerWait));
    }
    // A logged-in session as the server sees it, without the login exchange.
    void SignedIn() {
        server->editState([](nlohmann::json& s) { s["token"] = "token-ann"; });
        TCPconnection::Token = "token-ann";
    }
    bool Until(const std::function<bool()>& condition) { return stepUntil(condition, 300); }

    std::unique_ptr<TcpGameChannel> server;
    TCPconnection* tcp = nullptr;
    std::vector<std::pair<std::string, int>> popups;
    std::vector<std::string> rejects;
    std::vector<bool> anim;
    int changed = 0;
    int changedCount = 0;
};

// --- connecting and requests against the local server ---

TEST_F(TCPconnectionTest, LoginReplyReachesTheStoreAndTheToken) {
    Connect();
    EXPECT_TRUE(TCPconnection::GetisOnline());
    EXPECT_TRUE(tcp->IsConnection());
    EXPECT_TRUE(log().Contains("Connect server Sucessful: 127.0.0.1:" + std::to_string(server->port())));

    ASSERT_TRUE(TCPconnection::Login("ann@example.com", "pw"));
    ASSERT_TRUE(Until([] { return !TCPconnection::Token.empty(); })) << log().Dump();
    EXPECT_EQ(TCPconnection::Token, "token-ann");
    EXPECT_EQ(TCPconnection::AssetHostname, "res.example");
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
    ASSERT_TRUE(server->waitForReceived(3, kServerWait));
    auto got = server->received();
    EXPECT_EQ(got[0].code, 53);
    EXPECT_EQ(got[0].body["Index"], nlohmann::json({3, 5, -1}));
    EXPECT_EQ(got[0].body["Action"], 1);
    EXPECT_EQ(got[0].body["Token"], "token-ann");
    EXPECT_EQ(got[1].body["Index"], nlohmann::json({7, -1}));
    EXPECT_EQ(got[1].body["Action"], 2);
    EXPECT_EQ(got[2].code, 14);
    EXPECT_EQ(got[2].body["Team"], nlohmann::json({{1, 2, -1, -1}}));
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
        EXPECT_TRUE(
            log().Contains(LogLevel::Warning, std::string("TCPconnection.") + name + ": not connected"))
            << name;
    }
    EXPECT_TRUE(popups.empty());
    EXPECT_EQ(server->receivedCount(), 0u);
}

// --- how replies arrive ---

TEST_F(TCPconnectionTest, AReplySplitAcrossReadsIsJoinedBeforeDeciphering) {
    Connect();
    SignedIn();
    server->editState([](nlohmann::json& s) {
        s["replies"]["12"] = {{"Token", "token-split"}, {"Name", "Ann"}};
    });
    server->setFault(15, Fault::Split);
    ASSERT_TRUE(TCPconnection::RequestPlayerInfo());
    ASSERT_TRUE(Until([] { return TCPconnection::Token == "token-split"; })) << log().Dump();
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "CODE:ResponePlayer"));
    // Three pieces: one warning of four numbers for each piece after the first.
    int pieces = 0;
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
    TCPconnection::SetBundleAmount(3);
    TCPconnection::SetWaitRespone(true);
    ASSERT_TRUE(server->push(
        {{1001, {{"Token", "first"}}}, {34, {{"Exp", 77}, {"Token", "t"}}}, {1001, {{"Token", "second"}}}}));
    ASSERT_TRUE(Until([] { return !TCPconnection::GetWaitRespone(); })) << log().Dump();
    EXPECT_EQ(TCPconnection::Token, "second");
    ASSERT_TRUE(TCPconnection::GetLatestBundle());
    EXPECT_EQ(TCPconnection::GetLatestBundle()->Exp, 77);
    EXPECT_EQ(TCPconnection::bundleAmount.load(), 0);
}

TEST_F(TCPconnectionTest, TheVersionFrameArrivesPlainAndSetsTheTimeout) {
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
    const int count = static_cast<int>(TCPconnection::kMaxQueuedReplies) + 100;
    std::vector<TcpGameChannel::Reply> replies;
    for (int i = 0; i < count; ++i) replies.push_back({1001, {{"Token", "t" + std::to_string(i)}}});
    std::vector<std::string> seen;
    TCPconnection::SetBundleAmount(static_cast<int16_t>(count));
    TCPconnection::SetWaitRespone(true);
    ASSERT_TRUE(server->push(replies));
    // Each frame's idle wait ends at the first new reply, so a frame may take as few as one.
    ASSERT_TRUE(stepUntil(
        [&] {
            if (seen.empty() || seen.back() != TCPconnection::Token) seen.push_back(TCPconnection::Token);
            return !TCPconnection::GetWaitRespone();
        },
        count + 100))
        << log().Dump();
    EXPECT_EQ(TCPconnection::Token, "t" + std::to_string(count - 1));
    // Pumped a frame's worth at a time, oldest first.
    std::vector<int> numbers;
    for (const auto& token : seen)
        if (!token.empty()) numbers.push_back(std::stoi(token.substr(1)));
    for (size_t i = 1; i < numbers.size(); ++i) EXPECT_LT(numbers[i - 1], numbers[i]);
    EXPECT_GE(numbers.size(),
              (count + TCPconnection::kMaxRepliesPerFrame - 1) / TCPconnection::kMaxRepliesPerFrame);
}

// --- a peer that misbehaves: the connection ends, nothing is applied ---

struct BrokenPeerCase {
    const char* name;
    Fault fault;
    const char* logged;
};

class TCPconnectionBrokenPeerTest : public TCPconnectionTest,
                                    public ::testing::WithParamInterface<BrokenPeerCase> {};

TEST_P(TCPconnectionBrokenPeerTest, EndsTheConnectionAndAppliesNothing) {
    Connect();
    SignedIn();
    server->editState([](nlohmann::json& s) { s["replies"]["12"] = {{"Token", "token-changed"}}; });
    server->setFault(15, GetParam().fault);
    ASSERT_TRUE(TCPconnection::RequestPlayerInfo());
    ASSERT_TRUE(Until([&] { return !tcp->IsConnection(); })) << log().Dump();
    EXPECT_EQ(TCPconnection::Token, "token-ann");
    EXPECT_FALSE(TCPconnection::HasStream());
    EXPECT_EQ(changedCount, 1);
    EXPECT_TRUE(log().Contains(LogLevel::Error, GetParam().logged)) << log().Dump();
    // The next request finds no connection rather than a dead socket.
    EXPECT_FALSE(TCPconnection::RequestPlayerInfo());
}

INSTANTIATE_TEST_SUITE_P(Faults, TCPconnectionBrokenPeerTest,
                         ::testing::Values(BrokenPeerCase{"Close", Fault::Close, "IOException : "},
                                           BrokenPeerCase{"BadLength", Fault::BadLength, "below the header"},
                                           BrokenPeerCase{"BadCipher", Fault::BadCipher,
                                                          "解析失敗:  ResponePlayer -"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TCPconnectionTest, ClosingOurselvesIsNoLostConnection) {
    Connect();
    tcp->TcpClose();
    stepFrames(3);
    EXPECT_TRUE(tcp->IsConnection());
    EXPECT_EQ(changedCount, 0);
    EXPECT_FALSE(log().Contains("IOException"));
}

// --- connecting ---

TEST_F(TCPconnectionTest, ConnectFailuresAreSilentOrShowThePopup) {
    EXPECT_FALSE(tcp->TryConnectToTCP("", server->port(), 2));
    EXPECT_EQ(TCPconnection::Status.load(), TCPconnection::ConnectStatus::Disconnect);

    EXPECT_FALSE(tcp->TryConnectToTCP("localhost", server->port(), 2));  // not a numeric address
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "離開網路連線: "));
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0], std::make_pair(std::string("網路斷線"), 2));

    TCPconnection::BreakConnectNetWork = true;
    EXPECT_FALSE(tcp->TryConnectToTCP("127.0.0.1", server->port(), 2));
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_EQ(popups[1].second, 0);
    EXPECT_EQ(server->acceptedCount(), 0u);
}

TEST_F(TCPconnectionTest, RetryReconnectsOnAWorkerAndSendsTheReconnection) {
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
    EXPECT_EQ(got[0].code, 1002);
    EXPECT_EQ(got[0].body["Token"], "token-ann");
}

TEST_F(TCPconnectionTest, RetryGivesUpAfterItsAttemptsAndFiresTheEventOnce) {
    const int port = server->port();
    server->stop();  // nothing listens there now: each attempt is refused at once
    tcp->HostnameHaverServer = "127.0.0.1";
    tcp->PORTHaverServer = port;
    tcp->TCPReTry();
    ASSERT_TRUE(stepUntil([&] { return anim.size() == 2; }, 3000));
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
    EXPECT_EQ(tcp->HostnameHaverServer, "");

    Common::ResponeChangeServerBundle listed;
    listed.IP = "127.0.0.1";
    listed.Port = server->port();
    TCPconnection::Dispatch(Reply(Code::ResponeChangeServer, listed));
    ASSERT_TRUE(Until([] { return TCPconnection::GetisOnline(); }));
    EXPECT_TRUE(server->waitForConnections(1, kServerWait));
    EXPECT_EQ(tcp->PORTHaverServer, server->port());
}

// --- the dispatcher on its own ---

TEST_F(TCPconnectionTest, VersionReplyWithAnOutOfRangeTimeoutIsRefused) {
    Common::ResponeVersionBundle version;
    version.Version = "9";
    version.Timeout = 100000;
    TCPconnection::Dispatch(Reply(Code::ResponeVersion, version));
    EXPECT_EQ(TCPconnection::Timeout, 10);
    EXPECT_EQ(tcp->Version, "");
    EXPECT_TRUE(log().Contains(LogLevel::Error, "解析失敗:  ResponeVersion -Timeout 100000"));
}

TEST_F(TCPconnectionTest, UnlistedCodesAreTakenWithoutDecodingAndListedOnesWithoutDataAreLogged) {
    TCPconnection::Dispatch(BundleCommand{Code::ResponeSignInForm, std::nullopt});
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
    TCPconnection::Dispatch(Reply(Code::ResponeToken, token));
    EXPECT_FALSE(TCPconnection::GetWaitRespone());
    EXPECT_EQ(rejects, std::vector<std::string>{"boom"});

    // With target code 32 as well, the wait ends only once that reply has also come.
    TCPconnection::SetBundleAmount(2);
    TCPconnection::SetTargetBundle(Code::ResponeStage);
    TCPconnection::SetWaitRespone(true);
    TCPconnection::Dispatch(Reply(Code::ResponeToken, token));
    TCPconnection::Dispatch(Reply(Code::ResponeToken, token));
    EXPECT_TRUE(TCPconnection::GetWaitRespone());
    TCPconnection::Dispatch(BundleCommand{Code::ResponeStage, std::vector<uint8_t>{0x80}});
    EXPECT_FALSE(TCPconnection::GetWaitRespone());
    EXPECT_EQ(TCPconnection::targetBundle.load(), Code::None);
}

}  // namespace
