#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/http/HttpClient.h"
#include "engine/platform/Application.h"
#include "net/http/HttpConnection.h"
#include "support/HttpTest.h"
#include "support/TestCerts.h"
#include "support/TlsPeer.h"

using Quorvale::HttpConnection::APICode;
using Quorvale::HttpConnection::HttpForm;
using Quorvale::HttpConnection::HttpMethod;
using qvtools::RouteFault;
using qvtools::RouteScript;
using qvtools::ScriptedReply;
using namespace std::chrono_literals;

namespace {

constexpr const char* kMemo =
    "Unable to connect to server\nPlease check your network\nand check the announcement and QA on the "
    "official website";

using Body = Quorvale::HttpConnection::HttpConnection::Body;

Body Bytes(const std::string& text) { return {text.begin(), text.end()}; }

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::set<std::string> HeaderNames(const qvtools::RecordedRequest& r) {
    std::set<std::string> names;
    for (const auto& [name, value] : r.headers) names.insert(Lower(name));
    return names;
}

void ExpectLocalRecord(const Message_JsonBundle& e, const std::string& err) {
    EXPECT_EQ(e.Err, err);
    EXPECT_EQ(e.Title, "Tip");
    EXPECT_EQ(e.Memo, kMemo);
    EXPECT_EQ(e.Level, "3,2");
    EXPECT_EQ(e.Code, "");
}

class HttpConnectionTest : public qvtest::HttpTest {
protected:
    void Get(const std::string& api, Http::Header header = {}) {
        http().SendData(http().Url_Server, api, HttpMethod::GET, ok(), fail(), std::move(header));
    }
    bool stepUntilAnswers(size_t n, int maxFrames = 300) {
        return stepUntil([&] { return bodies.size() + errors.size() >= n; }, maxFrames);
    }
    // Transfers move only while frames run.
    bool stepUntilHung(size_t n) {
        return stepUntil([&] { return server().hungCount() >= n; }, 300);
    }
    static RouteScript Hung(ScriptedReply reply) {
        RouteScript script;
        script.reply = std::move(reply);
        script.fault = RouteFault::Hang;
        return script;
    }
};

TEST_F(HttpConnectionTest, SuccessHandsTheBodyToTheCallbackOnce) {
    server().setReply("GET", "/home/bag", ScriptedReply::Json(200, {{"Bag", {1, 2}}}));
    Get(http().GetAPI(APICode::Bag));
    EXPECT_EQ(http().apiList().size(), 1u);
    ASSERT_TRUE(stepUntilAnswers(1));
    stepFrames(3);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0], R"({"Bag":[1,2]})");
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(http().apiList().empty());
    EXPECT_FALSE(http().GetErrorDataYet);

    // Without a success callback a 200 ends silently.
    http().SendData(http().Url_Server, "/ping", HttpMethod::GET, nullptr, fail());
    ASSERT_TRUE(stepUntilReceived(2));
    stepUntil([&] { return http().apiList().empty(); });
    EXPECT_TRUE(errors.empty());
}

TEST_F(HttpConnectionTest, ServerRecordOfAnErrorReplyPassesThroughAsItIs) {
    server().setReply("GET", "/home/bag",
                      ScriptedReply::ErrorRecord(500, "77", "E-300-02", "Oops", "Bag is locked", "1,2"));
    Get("/home/bag");
    ASSERT_TRUE(stepUntilAnswers(1));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], (Message_JsonBundle{"77", "E-300-02", "Oops", "Bag is locked", "1,2"}));
    EXPECT_TRUE(bodies.empty());
    EXPECT_FALSE(http().GetErrorDataYet);

    // One key is enough for a record; the others stay empty.
    server().setReply("GET", "/home/pet", ScriptedReply{403, R"({"Memo":"no pets"})", {}});
    Get("/home/pet");
    ASSERT_TRUE(stepUntilAnswers(2));
    EXPECT_EQ(errors[1], (Message_JsonBundle{"", "", "", "no pets", ""}));
}

// Replies that carry no record of the server's get the client's own, numbered by path.
TEST_F(HttpConnectionTest, RepliesWithoutARecordGetTheLocalRecordNumberedByPath) {
    struct Case {
        const char* api;
        int status;
        const char* body;
        const char* contentType;
        const char* err;
    };
    const Case cases[] = {
        {"/logout", 500, "", nullptr, "E-000-01-4"},
        {"/home/bag", 500, "<html><body>Internal Server Error</body></html>", "text/html", "E-000-01-15"},
        {"/home/bag/deplete", 502, "<html>Bad Gateway</html>", "text/html", "E-000-01-15"},
        {"/home/game/slot/win", 500, R"({"error":"other shape"})", nullptr, "E-000-01-31"},
        {"/home/exchange/3/item/7", 500, R"(["Code"])", nullptr, "E-000-01-11"},  // "change" comes first
        {"/api/login", 503, "", nullptr, "E-000-01-0"},
        {"/home/calendar", 204, "", nullptr, "E-000-01-12"},  // 204 is not a success
        {"/home/farm", 302, "", nullptr, "E-000-01-16"},
    };
    size_t n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.api);
        ScriptedReply reply{c.status, c.body, {}};
        if (c.contentType) reply.headers = {{"Content-Type", c.contentType}};
        server().setReply("GET", c.api, reply);
        Get(c.api);
        ASSERT_TRUE(stepUntilAnswers(++n));
        ASSERT_EQ(errors.size(), n);
        ExpectLocalRecord(errors.back(), c.err);
        EXPECT_FALSE(http().GetErrorDataYet);
    }
    EXPECT_TRUE(bodies.empty());

    // A connection dropped without a reply is a network error.
    server().drop("GET", "/home/team");
    Get("/home/team");
    ASSERT_TRUE(stepUntilAnswers(++n));
    ExpectLocalRecord(errors.back(), "E-000-01-18");
}

// Costs real time: the frames wait out the time-out on sockets that stay silent.
TEST_F(HttpConnectionTest, SilentServerTimesOutAfterFifteenSecondsOfEngineTime) {
    server().hang("GET", "/logout");
    server().hang("GET", "/home/bag");
    const int64_t start = world().clock().unscaledTimeNs();
    Get("/logout");
    Get("/home/bag");
    ASSERT_TRUE(stepUntilHung(2));
    const int64_t almost = start + engine::Clock::SecondsToNs(Http::kTimeoutSeconds - 0.1);
    while (world().clock().unscaledTimeNs() < almost) world().Step();
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(http().apiList().size(), 2u);
    ASSERT_TRUE(stepUntilAnswers(2, 10));
    EXPECT_GE(world().clock().unscaledTimeNs() - start, engine::Clock::SecondsToNs(Http::kTimeoutSeconds));
    std::set<std::string> errs{errors[0].Err, errors[1].Err};
    EXPECT_EQ(errs, (std::set<std::string>{"E-000-01-4", "E-000-01-15"}));
    for (const auto& e : errors) ExpectLocalRecord(e, e.Err);
    EXPECT_TRUE(http().apiList().empty());
    EXPECT_TRUE(log().Contains("GET /logout failed"));
}

// A peer whose certificate does not hold is refused in the handshake, and the caller gets the
// client's own record, as for any network error.
TEST_F(HttpConnectionTest, CertificatesThatDoNotHoldEndInTheLocalRecord) {
    constexpr long kDay = qvtest::TestCerts::kDay;
    qvtest::TestCerts trusted("Trusted test CA");
    qvtest::TestCerts foreign("Foreign test CA");
    const std::string caFile = dataDir() + "/trusted-ca.pem";
    ASSERT_TRUE(trusted.WriteCaPem(caFile));
    engine::HttpClient::SetExtraCaFile(caFile);
    struct Case {
        const char* what;
        const qvtest::TestCerts& issuer;
        const char* altNames;
        long notBefore;
        long notAfter;
        bool accepted;
    };
    const Case cases[] = {
        {"trusted, for this host", trusted, "IP:127.0.0.1", -3600, kDay, true},
        {"from a foreign authority", foreign, "IP:127.0.0.1", -3600, kDay, false},
        {"for another host", trusted, "DNS:game.elsewhere.test", -3600, kDay, false},
        {"expired", trusted, "IP:127.0.0.1", -2 * kDay, -kDay, false},
    };
    size_t n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto leaf = c.issuer.Issue(c.altNames, c.notBefore, c.notAfter);
        ASSERT_TRUE(leaf.ok());
        qvtest::TlsPeer peer(leaf);
        ASSERT_TRUE(peer.ok());
        http().Url_Server = peer.Url();
        const size_t bodiesBefore = bodies.size(), errorsBefore = errors.size();
        Get(http().GetAPI(APICode::Bag), {{"Authorization", "tok-9"}});
        ASSERT_TRUE(stepUntilAnswers(++n));
        if (c.accepted) {
            EXPECT_EQ(bodies.size(), bodiesBefore + 1);
            if (bodies.size() > bodiesBefore) {
                EXPECT_EQ(bodies.back(), "hello");
            }
            EXPECT_EQ(peer.hits(), 1);
        } else {
            EXPECT_EQ(bodies.size(), bodiesBefore);
            EXPECT_EQ(errors.size(), errorsBefore + 1);
            if (errors.size() > errorsBefore) ExpectLocalRecord(errors.back(), "E-000-01-15");
            EXPECT_EQ(peer.hits(), 0);  // neither the path nor the token went out
        }
        EXPECT_TRUE(http().apiList().empty());
        EXPECT_FALSE(http().GetErrorDataYet);
    }
}

TEST_F(HttpConnectionTest, InFlightGuardKeysOnMethodAndWholeApiString) {
    server().setRoute("GET", "/home/game/slot", Hung(ScriptedReply::Json(200, {{"Spin", 1}})));
    Get("/home/game/slot");
    Get("/home/game/slot");  // same method and string: dropped
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning,
                               "GET /home/game/slot is already in flight; request dropped"));
    http().SendData(http().Url_Server, "/home/game/slot", HttpMethod::POST, ok(), fail(), Bytes("{}"));
    Get("/home/game/slot/win");  // a sub-path is another string
    ASSERT_TRUE(stepUntilHung(1));
    ASSERT_TRUE(stepUntilAnswers(2));  // the POST and the sub-path get the server's 404 record
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(http().apiList().size(), 1u);

    server().setRoute("GET", "/home/game/slot",
                      RouteScript{ScriptedReply::Json(200, {{"Spin", 2}}), 0ms, RouteFault::None});
    server().releaseHung();
    ASSERT_TRUE(stepUntilAnswers(3));
    stepFrames(5);
    ASSERT_EQ(bodies.size(), 1u);  // the dropped call never answers
    EXPECT_EQ(bodies[0], R"({"Spin":1})");
    EXPECT_TRUE(http().apiList().empty());

    Get("/home/game/slot");  // free again
    ASSERT_TRUE(stepUntilAnswers(4));
    EXPECT_EQ(bodies.back(), R"({"Spin":2})");

    int gets = 0, posts = 0, wins = 0;
    for (const auto& r : server().requests()) {
        if (r.path == "/home/game/slot") (r.method == "GET" ? gets : posts)++;
        if (r.path == "/home/game/slot/win") ++wins;
    }
    EXPECT_EQ(gets, 2);
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(wins, 1);
}

TEST_F(HttpConnectionTest, FarmGuardRefusesAPlotInFlightUntilItEndsOrIsReset) {
    server().setRoute("PUT", "/home/water", Hung(ScriptedReply::Json(200, {{"ok", true}})));
    auto water = [&](int plot) {
        http().SendDataForFarm(http().Url_Server, http().GetAPI(APICode::Water), HttpMethod::PUT, ok(),
                               fail(), Bytes(R"({"Index":)" + std::to_string(plot) + "}"), plot);
    };
    water(3);
    water(3);  // refused at once
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], (Message_JsonBundle{"", "", "", "Repeat", ""}));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "資料重複"));
    water(4);
    ASSERT_TRUE(stepUntilHung(2));
    EXPECT_EQ(http().FarmDoubleCheck().at("/home/water"), (std::vector<int>{3, 4}));

    http().ResetFarmDoubleCheckData();
    for (const auto& [path, plots] : http().FarmDoubleCheck()) EXPECT_TRUE(plots.empty()) << path;
    water(3);  // goes out again
    ASSERT_TRUE(stepUntilHung(3));
    EXPECT_EQ(errors.size(), 1u);

    server().releaseHung();
    ASSERT_TRUE(stepUntilAnswers(4));
    EXPECT_EQ(bodies.size(), 3u);
    EXPECT_TRUE(http().FarmDoubleCheck().at("/home/water").empty());
    EXPECT_TRUE(http().apiList().empty());

    // Only the farm paths have a guard.
    http().SendDataForFarm(http().Url_Server, "/home/bag", HttpMethod::PUT, ok(), fail(), {}, 1);
    EXPECT_TRUE(log().Contains("is not a farm path"));
    EXPECT_TRUE(http().apiList().empty());
}

TEST_F(HttpConnectionTest, UnreachableNetworkFailsBeforeSendDataReturns) {
    engine::Application::Current().internetReachability = engine::NetworkReachability::NotReachable;
    EXPECT_EQ(http().ConnectionStatus(), 0);
    Get(http().GetAPI(APICode::Calendar));
    ASSERT_EQ(errors.size(), 1u);
    ExpectLocalRecord(errors[0], "E-000-01-12");
    Get(http().GetAPI(APICode::Logout));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[1].Err, "E-000-01-04");  // two digits when nothing was sent
    EXPECT_TRUE(http().apiList().empty());

    // A failure reported while a failure callback runs is dropped.
    int outer = 0;
    http().SendData(http().Url_Server, "/ping", HttpMethod::GET, ok(), [&](const Message_JsonBundle&) {
        ++outer;
        Get("/home/bag");
    });
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_FALSE(http().GetErrorDataYet);

    stepFrames(5);
    EXPECT_EQ(server().requestCount(), 0u);
    EXPECT_EQ(engine::Application::Current().internetReachability, engine::NetworkReachability::NotReachable);
}

TEST_F(HttpConnectionTest, ThrowingFailureCallbackIsLoggedAndLaterFailuresStillArrive) {
    server().failWith("GET", "/home/bag", 500, "");
    http().SendData(http().Url_Server, "/home/bag", HttpMethod::GET, ok(),
                    [](const Message_JsonBundle&) { throw std::runtime_error("popup exploded"); });
    ASSERT_TRUE(stepUntil([&] { return log().Contains("popup exploded"); }));
    EXPECT_TRUE(
        log().Contains(engine::LogLevel::Error, "HttpConnection.NetWorkError Failed!: popup exploded"));
    EXPECT_FALSE(http().GetErrorDataYet);

    Get("/home/bag");
    ASSERT_TRUE(stepUntilAnswers(1));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Err, "E-000-01-15");
}

TEST_F(HttpConnectionTest, ServerReceivesExactlyTheCallersHeadersAndTheVersion) {
    const std::string token = "tok-5e3c1a";
    const Http::Header header = {{"Authorization", token}, {"X-Ver", "0.0.1"}};
    struct Case {
        HttpMethod method;
        const char* methodName;
        std::string body;
        std::set<std::string> names;
    };
    const std::set<std::string> base{"host", "authorization", "x-ver"};
    std::set<std::string> withLength = base;
    withLength.insert("content-length");
    const Case cases[] = {
        {HttpMethod::GET, "GET", "", base},
        {HttpMethod::DELETE, "DELETE", "", base},
        {HttpMethod::POST, "POST", R"({"Name":"名字"})", withLength},
        {HttpMethod::PUT, "PUT", R"({"Pets":[1,-1]})", withLength},
    };
    size_t n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.methodName);
        server().setReply(c.methodName, "/login/role",
                          ScriptedReply::Json(200, nlohmann::ordered_json::object()));
        if (c.body.empty())
            http().SendData(http().Url_Server, "/login/role", c.method, ok(), fail(), header);
        else
            http().SendData(http().Url_Server, "/login/role", c.method, ok(), fail(), Bytes(c.body), header);
        ASSERT_TRUE(stepUntilAnswers(++n));
        auto r = server().lastRequest();
        ASSERT_TRUE(r);
        EXPECT_EQ(r->method, c.methodName);
        EXPECT_EQ(r->path, "/login/role");
        EXPECT_EQ(r->body, c.body);
        EXPECT_EQ(HeaderNames(*r), c.names);
        EXPECT_EQ(r->header("Authorization"), token);
        EXPECT_EQ(r->headerCount("x-ver"), 1u);
        EXPECT_EQ(r->header("x-ver"), kVersion);  // the caller's value is replaced
    }
    EXPECT_EQ(bodies.size(), n);

    // PUT without a body sends an empty one.
    server().setReply("PUT", "/home/team", ScriptedReply::Json(200, nlohmann::ordered_json::object()));
    http().SendData(http().Url_Server, "/home/team", HttpMethod::PUT, ok(), fail());
    ASSERT_TRUE(stepUntilAnswers(++n));
    EXPECT_EQ(server().lastRequest()->header("Content-Length"), "0");
    EXPECT_FALSE(server().lastRequest()->hasHeader("Authorization"));

    // A form POST carries its form type, and nothing else of its own.
    HttpForm form;
    form.AddField("email", "a b@c.example");
    form.AddField("password", "p&q");
    server().setReply("POST", "/api/login", ScriptedReply::Json(200, nlohmann::ordered_json::object()));
    http().SendData(http().Url_Server, "/api/login", HttpMethod::POST, ok(), fail(), form);
    ASSERT_TRUE(stepUntilAnswers(++n));
    auto r = server().lastRequest();
    EXPECT_EQ(r->body, "email=a+b%40c.example&password=p%26q");
    EXPECT_EQ(r->header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(HeaderNames(*r), (std::set<std::string>{"host", "x-ver", "content-length", "content-type"}));

    // A failing request with the token leaves no trace of it in the log.
    server().failWith("GET", "/home/player", 500, "");
    Get("/home/player", header);
    ASSERT_TRUE(stepUntilAnswers(++n));
    EXPECT_FALSE(log().Contains(token)) << log().Dump();
}

TEST_F(HttpConnectionTest, DestroyingTheClientMidRequestAbortsItWithoutCallbacks) {
    server().hang("GET", "/home/pet");
    Get("/home/pet");
    ASSERT_TRUE(stepUntilHung(1));
    EXPECT_EQ(engine::HttpClient::ForCurrentWorld().inFlight(), 1u);
    world().Destroy(http().object());
    EXPECT_EQ(engine::HttpClient::ForCurrentWorld().inFlight(), 0u);
    server().releaseHung();
    stepFrames(5);
    EXPECT_TRUE(bodies.empty());
    EXPECT_TRUE(errors.empty());
}

TEST_F(HttpConnectionTest, ApiTableAndItsNumbers) {
    const char* paths[] = {"login/ver",
                           "login/login",
                           "login/guest",
                           "logout",
                           "login/roles",
                           "login/create/role",
                           "login/role",
                           "login/chosen",
                           "login/annc",
                           "ping",
                           "change",
                           "home/calendar",
                           "home/today",
                           "home/player",
                           "home/bag",
                           "home/farm",
                           "home/pet",
                           "home/team",
                           "home/level",
                           "home/grow",
                           "home/water",
                           "home/harvest",
                           "home/manure",
                           "home/news",
                           "home/exchange",
                           "home/mall",
                           "home/chapter",
                           "home/episode",
                           "home/game/roulette",
                           "home/game/number",
                           "home/game/slot",
                           "home/market/commodity/buy",
                           "home/market/commodity/sell",
                           "home/bag/deplete"};
    for (int code = 1; code <= 34; ++code)
        EXPECT_EQ(http().GetAPI(static_cast<APICode>(code)), std::string("/") + paths[code - 1]) << code;
    EXPECT_EQ(http().GetAPI(APICode::ItemPackage), "/home/bag/present");
    EXPECT_EQ(http().API().size(), 35u);
    for (APICode none : {APICode::None, APICode::ItemRename, APICode::ItemRace})
        EXPECT_EQ(http().GetAPI(none), "");
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "API code 35 has no path"));

    struct Check {
        const char* api;
        int number;
    };
    for (const Check& c :
         {Check{"/home/bag/deplete", 15}, Check{"/home/bag/present", 15}, Check{"/api/login", 0},
          Check{"/login/role/9", 7}, Check{"/login/roles", 5}, Check{"/home/calendar/12", 12},
          Check{"/ping", 10}, Check{"/home/market/commodity/sell", 33}})
        EXPECT_EQ(http().APICheck(c.api), c.number) << c.api;
    EXPECT_EQ(http().r_API().front(), (std::pair<std::string, APICode>{"login/ver", APICode::AppVer}));
}

}  // namespace

namespace {

// The one builder of the client's record: both number forms, for the boot manager as for NetWorkError.
TEST_F(HttpConnectionTest, ConnectionErrorRecordNumbersThePathPlainWhenSentTwoDigitsWhenNot) {
    struct Case {
        const char* api;
        bool sent;
        const char* err;
    } cases[] = {
        {"/login/ver", true, "E-000-01-1"}, {"/login/ver", false, "E-000-01-01"},
        {"/logout", true, "E-000-01-4"},    {"/logout", false, "E-000-01-04"},
        {"/home/bag", true, "E-000-01-15"}, {"/home/bag", false, "E-000-01-15"},
        {"/api/login", true, "E-000-01-0"}, {"/api/login", false, "E-000-01-00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.api) + (c.sent ? " sent" : " not sent"));
        ExpectLocalRecord(http().ConnectionErrorRecord(c.api, c.sent), c.err);
    }
}

}  // namespace
