/*
 * Runs the local game server on loopback ports and checks it from outside, mostly with curl and in
 * two tests with bare sockets. A typical test scripts a route on the server object, sends a
 * request through a probe that trusts the server's CA file, and compares the reply with the script
 * and the server's record with what was sent. Routes, record and game state belong to one server
 * object, which also answers requests from several client threads at once. Ports, addresses and
 * the CA file are used after a successful start, and a held request stays open until it is
 * released or the server stops.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "CurlProbe.h"
#include "TempFolder.h"
#include "gameserver/LocalGameServer.h"
#include "gameserver/TestCertificates.h"

using qvtest::CurlProbe;
using qvtools::LocalGameServer;
using qvtools::RouteFault;
using qvtools::RouteScript;
using qvtools::ScriptedReply;
using namespace std::chrono_literals;

namespace {

// Waits on the server's own signals are bounded so a fault fails the test instead of stalling it.
constexpr auto kWait = 10s;

// Held as a member by the test classes, not inherited, so that the plain and the parameterised
// classes can share it and choose TLS through the constructor.
class ServerFixture {
public:
    // A constructor cannot use ASSERT, which returns from the function, so a failed start is
    // recorded as an expectation and kept in started for tests to check.
    explicit ServerFixture(bool tls = true) {
        LocalGameServer::Options options;
        options.tls = tls;
        // The served folder lies one level below the temp folder. That leaves room beside it for a
        // file that is inside the temp folder but outside what the server may give out.
        options.bundleDir = bundles.path() / "bundles";
        std::filesystem::create_directories(options.bundleDir);
        server = std::make_unique<LocalGameServer>(options);
        std::string error;
        started = server->start(&error);
        EXPECT_TRUE(started) << error;
        // The probe can be built only now, because the CA file belongs to the server's run and its
        // path is asked for after the start.
        probe = CurlProbe(server->caFile().string());
    }

    std::string url(const std::string& target) const { return server->baseUrl() + target; }

    // Declared before the server and therefore destroyed after it, so the folder outlives the
    // server that reads from it.
    qvtest::TempFolder bundles;
    std::unique_ptr<LocalGameServer> server;
    CurlProbe probe;
    bool started = false;
};

class LocalGameServerTest : public ::testing::Test {
protected:
    ServerFixture f;
};

TEST_F(LocalGameServerTest, TlsHandshakeTrustsTheRunsCaForBothNamesAndNothingElse) {
    ASSERT_TRUE(f.started);
    std::ifstream ca(f.server->caFile());
    std::string pem((std::istreambuf_iterator<char>(ca)), std::istreambuf_iterator<char>());
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // text begins with the PEM heading.
    EXPECT_EQ(pem.rfind("-----BEGIN CERTIFICATE-----", 0), 0u);

    auto byAddress = f.probe.get(f.url("/ping"));
    EXPECT_TRUE(byAddress.ok()) << byAddress.error;
    EXPECT_EQ(byAddress.status, 200);

    // The first request used the numeric address; this one uses the name, so both entries of the
    // certificate are exercised.
    auto byName = f.probe.get("https://localhost:" + std::to_string(f.server->port()) + "/ping");
    EXPECT_TRUE(byName.ok()) << byName.error;

    // Another run's CA does not vouch for this server.
    auto other = qvtools::TestCertificates::Create();
    ASSERT_TRUE(other);
    qvtest::TempFolder folder;
    ASSERT_TRUE(other->writeCaPem(folder.path() / "other.pem"));
    // Address and name are right here and only the issuer differs, so the failure comes from the
    // trust chain.
    auto foreign = CurlProbe((folder.path() / "other.pem").string()).get(f.url("/ping"));
    EXPECT_EQ(foreign.code, CURLE_PEER_FAILED_VERIFICATION) << foreign.error;

    // The certificate names 127.0.0.1 and localhost only.
    CurlProbe wrongName(f.server->caFile().string());
    // Curl's entry has the form host:port:address and sends wrong.test to this server without a
    // DNS lookup. The CA is the right one this time, which leaves the name as the reason for the
    // failure.
    wrongName.resolve("wrong.test:" + std::to_string(f.server->port()) + ":127.0.0.1");
    auto mismatch = wrongName.get("https://wrong.test:" + std::to_string(f.server->port()) + "/ping");
    EXPECT_EQ(mismatch.code, CURLE_PEER_FAILED_VERIFICATION) << mismatch.error;
}

TEST_F(LocalGameServerTest, ScriptedReplyGoesOutAndTheRequestIsRecordedAsReceived) {
    ScriptedReply reply = ScriptedReply::Json(201, {{"Token", "abc"}});
    reply.headers = {{"X-Scripted", "yes"}};
    // The method is given in lower case while the request uses POST, so this also shows that
    // scripting a route ignores the case of the method.
    f.server->setReply("post", "/login/guest", reply);

    auto r = f.probe.send("POST", f.url("/login/guest?a=1&b=%20x"), R"({"Name":"n"})",
                          {"Authorization: tok-1", "x-ver: 1.0.0", "Content-Type: text/plain"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.status, 201);
    EXPECT_EQ(r.body, R"({"Token":"abc"})");
    EXPECT_EQ(r.header("X-Scripted"), "yes");
    EXPECT_EQ(r.header("Content-Type"), "application/json");

    auto rec = f.server->lastRequest();
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->method, "POST");
    // The target is recorded as sent: %20 is not decoded, and path and query are the parts before
    // and after the question mark.
    EXPECT_EQ(rec->target, "/login/guest?a=1&b=%20x");
    EXPECT_EQ(rec->path, "/login/guest");
    EXPECT_EQ(rec->query, "a=1&b=%20x");
    // Lookup by name ignores case in both directions: Authorization is found as authorization, and
    // x-ver as X-Ver.
    EXPECT_EQ(rec->header("authorization"), "tok-1");
    EXPECT_EQ(rec->header("X-Ver"), "1.0.0");
    EXPECT_EQ(rec->header("Content-Type"), "text/plain");
    EXPECT_EQ(rec->body, R"({"Name":"n"})");
    // Only what the peer sent: the library's own address entries are not headers.
    EXPECT_FALSE(rec->hasHeader("REMOTE_ADDR"));
    EXPECT_FALSE(rec->hasHeader("LOCAL_PORT"));
    std::set<std::string> names;
    for (const auto& [name, value] : rec->headers) names.insert(name);
    // The set is exact, so an extra entry from the library would fail it. Accept, Content-Length
    // and Host are added by curl, and the names keep the spelling they were sent with, as x-ver
    // shows.
    EXPECT_EQ(names, (std::set<std::string>{"Accept", "Authorization", "Content-Length", "Content-Type",
                                            "Host", "x-ver"}));

    // Other methods of the same path are not scripted.
    EXPECT_EQ(f.probe.get(f.url("/login/guest")).status, 404);
    // The 404 was recorded too, which makes two requests. Clearing resets both the counter and the
    // stored list.
    EXPECT_EQ(f.server->requestCount(), 2u);
    f.server->clearRequests();
    EXPECT_EQ(f.server->requestCount(), 0u);
    EXPECT_TRUE(f.server->requests().empty());
}

TEST_F(LocalGameServerTest, UnknownPathGetsNotFoundWithAnErrorRecord) {
    auto r = f.probe.send("DELETE", f.url("/home/nothing"), "");
    EXPECT_EQ(r.status, 404);
    auto body = nlohmann::json::parse(r.body);
    EXPECT_EQ(body["Code"], "404");
    // The memo repeats method and path, which lets a failing client test show which route it
    // lacks.
    EXPECT_EQ(body["Memo"], "no answer for DELETE /home/nothing");
    for (const char* key : {"Err", "Title", "Level"}) EXPECT_TRUE(body[key].is_string()) << key;
}

TEST_F(LocalGameServerTest, HandlersReadAndWriteTheOneGameState) {
    // The count must exist before the first request, because the handler reads it as a number and
    // a null would throw.
    f.server->patchState({{"count", 0}});
    f.server->setHandler("PUT", "/home/count",
                         [](const qvtools::RecordedRequest& req, nlohmann::json& state) {
                             // The handler gets the state by reference, so the change stays for
                             // the next request: 0 becomes 1, then 2.
                             state["count"] = state["count"].get<int>() + 1;
                             state["last"] = req.body;
                             return ScriptedReply::Json(200, {{"count", state["count"]}});
                         });
    EXPECT_EQ(f.probe.send("PUT", f.url("/home/count"), "a").body, R"({"count":1})");
    EXPECT_EQ(f.probe.send("PUT", f.url("/home/count"), "b").body, R"({"count":2})");
    auto state = f.server->state();
    EXPECT_EQ(state["count"], 2);
    EXPECT_EQ(state["last"], "b");
    EXPECT_TRUE(state.contains("version"));  // the rest of the state stays
}

TEST_F(LocalGameServerTest, ThrowingHandlerAnswers500AndTheServerGoesOn) {
    f.server->setHandler("GET", "/home/boom", [](const qvtools::RecordedRequest&, nlohmann::json& state) {
        // at() throws for a key that is not there. The index operator would insert a null instead,
        // and the handler would answer 200.
        return ScriptedReply::Json(200, {{"x", state.at("missing")}});
    });
    auto r = f.probe.get(f.url("/home/boom"));
    EXPECT_EQ(r.status, 500);
    EXPECT_EQ(nlohmann::json::parse(r.body)["Code"], "500");
    // A second request shows that the exception ended with its own request and did not take the
    // server down.
    EXPECT_EQ(f.probe.get(f.url("/ping")).status, 200);
}

TEST_F(LocalGameServerTest, ManyClientsAtOnceAreAllAnsweredAndRecorded) {
    constexpr int kClients = 12, kEach = 4;
    std::vector<std::future<int>> done;
    for (int c = 0; c < kClients; ++c) {
        // The explicit async policy forces real threads; the default could put the work off until
        // get() and run the clients one after another. The client number is captured by value
        // because the loop goes on changing it.
        done.push_back(std::async(std::launch::async, [&, c] {
            int ok = 0;
            for (int i = 0; i < kEach; ++i)
                ok += f.probe.get(f.url("/ping?c=" + std::to_string(c) + "&i=" + std::to_string(i))).status ==
                      200;
            return ok;
        }));
    }
    int ok = 0;
    for (auto& d : done) ok += d.get();
    EXPECT_EQ(ok, kClients * kEach);
    EXPECT_EQ(f.server->requestCount(), size_t{kClients * kEach});
    // The client and request numbers make 12 x 4 = 48 distinct targets. A set of that size shows
    // that no record was lost or overwritten by another, which the count alone would not.
    std::set<std::string> targets;
    for (const auto& r : f.server->requests()) targets.insert(r.target);
    EXPECT_EQ(targets.size(), size_t{kClients * kEach});
}

TEST(LocalGameServerRecord, KeepsTheNewestRequestsAndCountsThemAll) {
    LocalGameServer::Options options;
    options.tls = false;
    LocalGameServer server(options);
    ASSERT_TRUE(server.start());
    // Three more than the record holds, so the requests n=0, n=1 and n=2 must be pushed out and
    // n=3 becomes the oldest kept. The counter still reports the full total.
    const size_t total = LocalGameServer::kMaxRecordedRequests + 3;
    std::vector<std::string> urls;
    for (size_t i = 0; i < total; ++i) urls.push_back(server.baseUrl() + "/ping?n=" + std::to_string(i));
    auto statuses = CurlProbe().getEach(urls);
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 200), static_cast<long>(total));
    EXPECT_EQ(server.requestCount(), total);
    auto kept = server.requests();
    ASSERT_EQ(kept.size(), LocalGameServer::kMaxRecordedRequests);
    EXPECT_EQ(kept.front().query, "n=3");
    EXPECT_EQ(kept.back().query, "n=" + std::to_string(total - 1));
}

// --- Faults and refusals, over HTTPS and over plain HTTP (their connections are closed differently).

class TransportTest : public ::testing::TestWithParam<bool> {
protected:
    // The test parameter is the TLS switch, so each TransportTest runs once over HTTPS and once
    // over plain HTTP.
    ServerFixture f{GetParam()};
};

TEST_P(TransportTest, EachFaultActsAsScripted) {
    // A case pairs the call that sets the fault with the check of what the client then sees. Both
    // are functions, so the loop below treats the cases alike.
    struct Case {
        const char* name;
        std::function<void(LocalGameServer&)> script;
        std::function<void(const CurlProbe::Result&)> check;
    };
    const std::vector<Case> cases = {
        {"fail with status and body",
         [](LocalGameServer& s) { s.failWith("GET", "/ping", 500, "<html>down</html>"); },
         [](const CurlProbe::Result& r) {
             EXPECT_EQ(r.status, 500);
             EXPECT_EQ(r.body, "<html>down</html>");
         }},
        {"fail with an empty body", [](LocalGameServer& s) { s.failWith("GET", "/ping", 503, ""); },
         [](const CurlProbe::Result& r) {
             EXPECT_EQ(r.status, 503);
             EXPECT_EQ(r.body, "");
         }},
        {"garbage", [](LocalGameServer& s) { s.garbage("GET", "/ping"); },
         [](const CurlProbe::Result& r) {
             EXPECT_EQ(r.status, 200);
             EXPECT_FALSE(r.body.empty());
             // The garbage must be a body that is not JSON; its content is otherwise left open.
             EXPECT_FALSE(nlohmann::json::accept(r.body));
         }},
        {"garbage with a scripted status",
         [](LocalGameServer& s) {
             // Both calls address the same route and add up: the status comes from the first, the
             // body from the second.
             s.failWith("GET", "/ping", 500, "{}");
             s.garbage("GET", "/ping");
         },
         [](const CurlProbe::Result& r) {
             EXPECT_EQ(r.status, 500);
             EXPECT_FALSE(nlohmann::json::accept(r.body));
         }},
        {"drop", [](LocalGameServer& s) { s.drop("GET", "/ping"); },
         [](const CurlProbe::Result& r) {
             EXPECT_FALSE(r.ok());
             // A dropped request must look like a connection closed by the server. A timeout would
             // also count as a failure, but would mean that the connection was left open.
             EXPECT_NE(r.code, CURLE_OPERATION_TIMEDOUT) << r.error;
             EXPECT_EQ(r.status, 0);
             EXPECT_TRUE(r.body.empty());
         }},
        {"delay, then the normal answer", [](LocalGameServer& s) { s.delayBy("*", "/ping", 30ms); },
         [](const CurlProbe::Result& r) {
             // A delay does not replace the answer, so the built-in reply of /ping comes through
             // unchanged.
             EXPECT_EQ(r.status, 200);
             EXPECT_EQ(r.body, "{}");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one path, so a fault left from the case before would mix with the next.
        f.server->clearRoutes();
        c.script(*f.server);
        size_t before = f.server->requestCount();
        auto start = std::chrono::steady_clock::now();
        auto r = f.probe.get(f.url("/ping"));
        c.check(r);
        EXPECT_EQ(f.server->requestCount(), before + 1);  // recorded whatever the answer
        // The delay case was scripted for the method *, and this lookup by GET has to find it as
        // well.
        auto script = f.server->route("GET", "/ping");
        ASSERT_TRUE(script);
        if (script->delay > 0ms) {
            // Only a lower bound is checked. The clock was started before the request, so the
            // delay is fully inside the measured time, while the upper end depends on the load of
            // the machine.
            EXPECT_GE(std::chrono::steady_clock::now() - start, script->delay);
        }
    }
    // A dropped connection leaves the server serving.
    f.server->clearRoutes();
    EXPECT_EQ(f.probe.get(f.url("/ping")).status, 200);
}

TEST_P(TransportTest, HungRequestWaitsForReleaseThenAnswers) {
    // The reply set on the next line does not undo the hold: the request waits first and gets that
    // reply after the release.
    f.server->hang("GET", "/login/ver");
    f.server->setReply("GET", "/login/ver", ScriptedReply::Json(200, {{"held", true}}));
    // The request blocks until it is released, so it runs on a thread of its own.
    auto pending = std::async(std::launch::async, [&] { return f.probe.get(f.url("/login/ver")); });
    // Waiting for the server's signal makes sure the request has arrived and is held. Without it
    // the checks below could run before the client has even connected.
    ASSERT_TRUE(f.server->waitForHung(1, kWait));
    EXPECT_EQ(f.server->hungCount(), 1u);
    // A wait of zero only polls; a timeout result means the client has no answer yet.
    EXPECT_EQ(pending.wait_for(0s), std::future_status::timeout);

    // Other paths are not held meanwhile.
    EXPECT_EQ(f.probe.get(f.url("/ping")).status, 200);

    f.server->releaseHung();
    auto r = pending.get();
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, R"({"held":true})");
    EXPECT_EQ(f.server->hungCount(), 0u);
}

TEST_P(TransportTest, StopEndsHungAndDelayedRequestsWithoutReplies) {
    f.server->hang("GET", "/ping");
    // The delay is far longer than the bounded waits of this test, so a stop that waited for it to
    // run out would be plain to see.
    f.server->delayBy("GET", "/logout", 60s);
    auto hung = std::async(std::launch::async, [&] { return f.probe.get(f.url("/ping")); });
    auto delayed = std::async(std::launch::async, [&] { return f.probe.get(f.url("/logout")); });
    ASSERT_TRUE(f.server->waitForHung(1, kWait));
    // The hung count covers one request only. Waiting for two recorded requests makes sure the
    // delayed one has arrived too; otherwise the stop might come before it connects and the test
    // would show nothing about it.
    ASSERT_TRUE(f.server->waitForRequests(2, kWait));
    f.server->stop();
    for (auto* pending : {&hung, &delayed}) {
        auto r = pending->get();
        EXPECT_FALSE(r.ok());
        // The clients must be let go by a closed connection. Status 0 means that not even a status
        // line reached them.
        EXPECT_NE(r.code, CURLE_OPERATION_TIMEDOUT) << r.error;
        EXPECT_EQ(r.status, 0);
    }
    EXPECT_FALSE(f.server->running());
}

TEST_P(TransportTest, ChunkedBodyIsRefusedAndNothingInItIsReadAsARequest) {
    // Chunked bodies would slip past the body limit; one that hides a request must not be answered.
    const std::string hidden = "GET /ping?smuggled HTTP/1.1\r\nHost: x\r\n\r\n";
    auto r = f.probe.send("POST", f.url("/home/x"), hidden, {"Transfer-Encoding: chunked"});
    // 411 is HTTP's answer for a missing length. The count stays 0, so neither the outer request
    // nor the one inside its body was taken in.
    EXPECT_EQ(r.status, 411);
    EXPECT_EQ(nlohmann::json::parse(r.body)["Code"], "411");
    EXPECT_EQ(f.server->requestCount(), 0u);
    EXPECT_EQ(f.probe.get(f.url("/ping")).status, 200);
}

// The generated names replace the default /0 and /1, so a failure report says which transport
// failed.
INSTANTIATE_TEST_SUITE_P(Transport, TransportTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Https" : "PlainHttp"; });

TEST(LocalGameServerPlain, ServesPlainHttpBesideHttpsWithOneStateAndRecord) {
    LocalGameServer::Options options;
    // Port 0 asks for a free port, which is read back below. TLS is left at its default, so HTTPS
    // is served alongside.
    options.plainPort = 0;
    LocalGameServer server(options);
    ASSERT_TRUE(server.start());
    EXPECT_EQ(server.plainBaseUrl(), "http://127.0.0.1:" + std::to_string(server.plainPort()));
    EXPECT_EQ(server.baseUrl().rfind("https://", 0), 0u);
    EXPECT_EQ(CurlProbe().get(server.plainBaseUrl() + "/ping").status, 200);
    EXPECT_EQ(CurlProbe(server.caFile().string()).get(server.baseUrl() + "/ping").status, 200);
    // One request came over each transport, and both are in the same record.
    EXPECT_EQ(server.requestCount(), 2u);
    // The path is copied before the stop, because it is needed to look for the file afterwards.
    auto ca = server.caFile();
    server.stop();
    EXPECT_FALSE(std::filesystem::exists(ca));  // the temp CA goes with the run
}

// --- Bundles

TEST_F(LocalGameServerTest, BundleFolderIsServedAndNamesLeavingItAreRejected) {
    // The length is given because the data contains a zero byte; built from a plain C string it
    // would end there, after 7 characters.
    const std::string bytes("UnityFS\0\x01\x02bundle", 16);
    f.bundles.write("bundles/1.0/StandaloneAndroid/scene/scene3", bytes);
    // This file really exists one step above the served folder, so a target that got out would
    // bring back its text and not merely a 404.
    f.bundles.write("secret.txt", "outside");

    auto ok = f.probe.get(f.url("/bundle/1.0/StandaloneAndroid/scene/scene3"));
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.body, bytes);
    EXPECT_EQ(f.probe.get(f.url("/bundle/1.0/StandaloneAndroid/scene/none")).status, 404);
    EXPECT_EQ(f.probe.get(f.url("/bundle/1.0/StandaloneAndroid")).status, 404);  // a folder

    // The targets climb out with dot segments, also after first going down one folder, and with
    // the dots, slashes or backslashes percent-encoded as %2e, %2f and %5c. Others name an
    // absolute path or carry an encoded zero byte. They must get 400, not the 404 of a file that
    // is absent, so the name itself is what is refused.
    for (const char* target : {"/bundle/../secret.txt", "/bundle/1.0/../../secret.txt",
                               "/bundle/%2e%2e/secret.txt", "/bundle/..%2fsecret.txt", "/bundle//etc/passwd",
                               "/bundle/%2fetc/passwd", "/bundle/1.0%5c..%5csecret.txt", "/bundle/a%00b"}) {
        auto r = f.probe.get(f.url(target));
        EXPECT_EQ(r.status, 400) << target;
        EXPECT_EQ(r.body.find("outside"), std::string::npos) << target;
    }
}

// --- Hostile peers

TEST_F(LocalGameServerTest, OversizedBodyIsRefusedBeforeItIsRead) {
    f.server->setReply("POST", "/home/big", ScriptedReply::Json(200, {}));
    // Exactly the limit, which must still pass; one byte more is the smallest body that must not.
    std::string fits(LocalGameServer::kMaxRequestBodyBytes, 'a');
    const std::vector<std::string> json = {"Content-Type: application/json"};
    EXPECT_EQ(f.probe.send("POST", f.url("/home/big"), fits, json).status, 200);
    auto r = f.probe.send("POST", f.url("/home/big"), fits + "a", json);
    EXPECT_EQ(r.status, 413);
    // The library holds form bodies to a smaller limit of its own.
    std::string form(LocalGameServer::kMaxFormBodyBytes + 1, 'a');
    EXPECT_EQ(
        f.probe.send("POST", f.url("/home/big"), form, {"Content-Type: application/x-www-form-urlencoded"})
            .status,
        413);
    // Only the body that fitted was recorded; both refused requests ended before that step.
    EXPECT_EQ(f.server->requestCount(), 1u);
}

TEST_F(LocalGameServerTest, TooManyHeadersAreRefused) {
    // Numbered names keep the headers distinct, so they count separately and are not joined as
    // repeats of one name.
    auto headers = [](size_t n) {
        std::vector<std::string> h;
        for (size_t i = 0; i < n; ++i) h.push_back("X-H" + std::to_string(i) + ": v");
        return h;
    };
    // The client adds a few of its own (Host, Accept).
    EXPECT_EQ(f.probe.get(f.url("/ping"), headers(LocalGameServer::kMaxHeaderCount - 4)).status, 200);
    // One over the limit by the test's own headers alone, so the result does not depend on how
    // many curl adds.
    auto r = f.probe.get(f.url("/ping"), headers(LocalGameServer::kMaxHeaderCount + 1));
    EXPECT_EQ(r.status, 431);
    // The refused request's body is not read as another request either.
    auto withBody = f.probe.send("POST", f.url("/ping"), "GET /ping HTTP/1.1\r\nHost: x\r\n\r\n",
                                 headers(LocalGameServer::kMaxHeaderCount + 1));
    EXPECT_EQ(withBody.status, 431);
    // The one recorded request is the first, which was within the limit. The text in the refused
    // body did not become a second.
    EXPECT_EQ(f.server->requestCount(), 1u);
}

TEST_F(LocalGameServerTest, PlainTextOnTheTlsPortIsClosedAndTheServerGoesOn) {
    // A bare socket sends readable HTTP to the port that expects a TLS handshake.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(f.server->port()));
    inet_pton(AF_INET, "127.0.0.1", &addr.sin_addr);
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    const char request[] = "GET /ping HTTP/1.1\r\nHost: x\r\n\r\n";
    // The length leaves out the string's closing zero, and MSG_NOSIGNAL turns a connection already
    // closed by the server into an error return in place of a signal that would end the test
    // program.
    ASSERT_GT(send(fd, request, sizeof request - 1, MSG_NOSIGNAL), 0);
    char buf[512];
    std::string got;
    // Reading goes on until the server closes or resets the connection, so this loop also depends
    // on the server not leaving the socket open.
    ssize_t n;
    while ((n = recv(fd, buf, sizeof buf, 0)) > 0) got.append(buf, static_cast<size_t>(n));
    close(fd);
    // Whatever bytes came back before the close, they must not be a successful HTTP answer.
    EXPECT_EQ(got.find("HTTP/1.1 200"), std::string::npos);
    EXPECT_EQ(f.server->requestCount(), 0u);
    EXPECT_EQ(f.probe.get(f.url("/ping")).status, 200);
}

TEST(LocalGameServerStop, IdleConnectionsDoNotHoldTheStop) {
    // Default options are enough here, since the peer below does not get as far as a handshake.
    LocalGameServer server;
    ASSERT_TRUE(server.start());
    // A peer that connects and says nothing.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(server.port()));
    inet_pton(AF_INET, "127.0.0.1", &addr.sin_addr);
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // Called while the silent peer is still connected, so a stop that waited for its first byte
    // would not return.
    server.stop();
    char c;
    // recv gives 0 for an orderly close and -1 for a reset; either one shows that the server let
    // go of the connection.
    EXPECT_LE(recv(fd, &c, 1, 0), 0);  // closed by the server, not left open
    close(fd);
    // After the stop the port is reported as -1, so an old number cannot be mistaken for a running
    // server.
    EXPECT_EQ(server.port(), -1);
}

}  // namespace

namespace {

// Reads in binary mode so that the comparison is byte for byte. A file that cannot be opened gives
// an empty string.
std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Links left where the CA file or its temp file go are replaced, never written through.
TEST(CaFileTest, WriteNeverFollowsALinkInItsPlace) {
    auto certs = qvtools::TestCertificates::Create();
    ASSERT_TRUE(certs);
    qvtest::TempFolder folder;
    // The links below point at this file, so its text changes if a write goes through one of them.
    auto victim = folder.write("victim", "keep");
    auto target = folder.path() / "ca.pem";
    // Links are placed under two temp names, one with the process id and one without, before the
    // CA file is written.
    std::filesystem::create_symlink(victim, folder.path() / ("ca.pem.tmp" + std::to_string(::getpid())));
    std::filesystem::create_symlink(victim, folder.path() / "ca.pem.tmp");
    ASSERT_TRUE(certs->writeCaPem(target));
    EXPECT_EQ(Slurp(victim), "keep");
    // symlink_status looks at the entry itself. The usual status call would follow a link and
    // report a regular file even if the link were still there.
    EXPECT_EQ(std::filesystem::symlink_status(target).type(), std::filesystem::file_type::regular);
    EXPECT_EQ(Slurp(target), certs->caPem());

    std::filesystem::remove(target);
    // The second round puts the link at the final name, which the first write had turned into a
    // regular file.
    std::filesystem::create_symlink(victim, target);
    ASSERT_TRUE(certs->writeCaPem(target));
    EXPECT_EQ(Slurp(victim), "keep");
    EXPECT_EQ(std::filesystem::symlink_status(target).type(), std::filesystem::file_type::regular);
}

TEST(CaFileTest, EachServerHasACaFileOfItsOwnRemovedOnStop) {
    // Both servers run at the same time in one process, so a file name made from the process id
    // alone would not keep them apart.
    qvtools::LocalGameServer a, b;
    ASSERT_TRUE(a.start());
    ASSERT_TRUE(b.start());
    // The paths are taken while the servers run and are used after the stops to check that the
    // files are gone.
    auto pathA = a.caFile(), pathB = b.caFile();
    EXPECT_NE(pathA, pathB);
    EXPECT_EQ(std::filesystem::symlink_status(pathA).type(), std::filesystem::file_type::regular);
    EXPECT_EQ(Slurp(pathA).rfind("-----BEGIN CERTIFICATE-----", 0), 0u);
    a.stop();
    b.stop();
    EXPECT_FALSE(std::filesystem::exists(pathA));
    EXPECT_FALSE(std::filesystem::exists(pathB));
}

}  // namespace
