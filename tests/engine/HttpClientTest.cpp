#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/http/HttpClient.h"
#include "engine/http/HttpRequest.h"
#include "support/EngineTest.h"
#include "support/TestCerts.h"
#include "support/TlsPeer.h"

namespace {

// A plain-HTTP peer on loopback that records the last request it saw.
class Peer {
public:
    Peer() {
        server.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        server.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            res.set_content(req.body, "text/plain");
        });
        server.Put("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            res.set_content(req.body, "text/plain");
        });
        server.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("{\"Err\":\"x\"}", "application/json");
        });
        server.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
            while (!release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            res.set_content("late", "text/plain");
        });
        server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(engine::HttpRequest::kMaxResponseBytes + 10, 'x'), "text/plain");
        });
        server.set_keep_alive_max_count(1);  // no idle connection holds up stop()
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Peer() {
        release = true;
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
    void Record(const httplib::Request& req) {
        std::lock_guard lock(mutex);
        lastHeaders = req.headers;
    }
    httplib::Headers Headers() {
        std::lock_guard lock(mutex);
        return lastHeaders;
    }

    httplib::Server server;
    int port = 0;
    std::thread thread;
    std::atomic<bool> release{false};
    std::mutex mutex;
    httplib::Headers lastHeaders;
};

class HttpClientTest : public qvtest::EngineTest {
protected:
    bool Await(const std::shared_ptr<engine::HttpRequest>& r, int frames = 120) {
        return stepUntil([&] { return r->isDone(); }, frames);
    }
    Peer peer;
};

TEST_F(HttpClientTest, GetDeliversTheBodyWithinAFewFrames) {
    auto r = engine::HttpRequest::Get(peer.Url("/ok"));
    r->timeout = 15;
    r->Send();
    int64_t start = world().clock().frameCount();
    ASSERT_TRUE(Await(r));
    EXPECT_LE(world().clock().frameCount() - start, 5);
    EXPECT_EQ(r->result(), engine::HttpRequest::Result::Success);
    EXPECT_EQ(r->responseCode(), 200);
    EXPECT_EQ(r->text(), "hello");
}

TEST_F(HttpClientTest, OnlyTheCallersHeadersGoOut) {
    auto r = engine::HttpRequest::Post(peer.Url("/echo"), "{\"a\":1}");
    r->SetRequestHeader("Authorization", "tok");
    r->SetRequestHeader("x-ver", "0.0.1");
    r->SetRequestHeader("X-Ver", "2.0.0");  // same name: replaced in place
    r->SetRequestHeader("Bad", "a\r\nInjected: 1");
    r->Send();
    ASSERT_TRUE(Await(r));
    EXPECT_EQ(r->text(), "{\"a\":1}");
    auto h = peer.Headers();
    EXPECT_EQ(h.count("Content-Type"), 0u);
    EXPECT_EQ(h.count("Accept"), 0u);
    EXPECT_EQ(h.count("Expect"), 0u);
    EXPECT_EQ(h.count("Injected"), 0u);
    EXPECT_EQ(h.find("x-ver")->second, "2.0.0");
    EXPECT_EQ(h.find("Authorization")->second, "tok");
    EXPECT_TRUE(log().Contains("header refused"));
}

TEST_F(HttpClientTest, FormPostCarriesItsContentType) {
    auto r = engine::HttpRequest::PostForm(peer.Url("/echo"), {{"email", "a b@c"}, {"password", "p&q"}});
    r->Send();
    ASSERT_TRUE(Await(r));
    EXPECT_EQ(r->text(), "email=a+b%40c&password=p%26q");
    EXPECT_EQ(peer.Headers().find("Content-Type")->second, "application/x-www-form-urlencoded");
}

TEST_F(HttpClientTest, ErrorStatusAndRefusedConnection) {
    auto fail = engine::HttpRequest::Get(peer.Url("/fail"));
    fail->Send();
    ASSERT_TRUE(Await(fail));
    EXPECT_EQ(fail->result(), engine::HttpRequest::Result::ProtocolError);
    EXPECT_EQ(fail->responseCode(), 500);
    EXPECT_EQ(fail->text(), "{\"Err\":\"x\"}");

    auto refused = engine::HttpRequest::Get("http://127.0.0.1:1/nothing");
    refused->Send();
    ASSERT_TRUE(Await(refused));
    EXPECT_EQ(refused->result(), engine::HttpRequest::Result::ConnectionError);
}

TEST_F(HttpClientTest, TimeOutCountsEngineTime) {
    auto r = engine::HttpRequest::Get(peer.Url("/hang"));
    r->timeout = 1;
    r->Send();
    int64_t start = world().clock().unscaledTimeNs();
    ASSERT_TRUE(Await(r, 60));
    EXPECT_EQ(r->result(), engine::HttpRequest::Result::Timeout);
    EXPECT_GE(world().clock().unscaledTimeNs() - start, engine::Clock::kNsPerSecond);
    peer.release = true;
}

TEST_F(HttpClientTest, OversizedReplyFails) {
    auto r = engine::HttpRequest::Get(peer.Url("/big"));
    r->Send();
    ASSERT_TRUE(Await(r, 300));
    EXPECT_EQ(r->result(), engine::HttpRequest::Result::ConnectionError);
    EXPECT_LE(r->text().size(), engine::HttpRequest::kMaxResponseBytes);
}

// The client trusts one extra authority; each peer shows a certificate that must (or must not) pass.
class HttpClientTlsTest : public qvtest::EngineTest {
protected:
    HttpClientTlsTest() {
        std::string caFile = dataDir() + "/trusted-ca.pem";
        EXPECT_TRUE(trusted.WriteCaPem(caFile));
        engine::HttpClient::SetExtraCaFile(caFile);
    }
    ~HttpClientTlsTest() override { engine::HttpClient::SetExtraCaFile(""); }

    qvtest::TestCerts trusted{"Trusted test CA"};
    qvtest::TestCerts foreign{"Foreign test CA"};
};

TEST_F(HttpClientTlsTest, OnlyAValidCertificateForTheHostIsAccepted) {
    constexpr long kDay = qvtest::TestCerts::kDay;
    struct Case {
        const char* what;
        const qvtest::TestCerts& issuer;
        const char* altNames;
        long notBefore;
        long notAfter;
        bool accepted;
    };
    const Case cases[] = {
        {"trusted, for this host", trusted, "IP:127.0.0.1,DNS:localhost", -3600, kDay, true},
        {"from a foreign authority", foreign, "IP:127.0.0.1,DNS:localhost", -3600, kDay, false},
        {"for another host", trusted, "DNS:elsewhere.test,IP:127.0.0.2", -3600, kDay, false},
        {"expired", trusted, "IP:127.0.0.1,DNS:localhost", -2 * kDay, -kDay, false},
        {"not yet valid", trusted, "IP:127.0.0.1,DNS:localhost", kDay, 2 * kDay, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto leaf = c.issuer.Issue(c.altNames, c.notBefore, c.notAfter);
        ASSERT_TRUE(leaf.ok());
        qvtest::TlsPeer peer(leaf);
        ASSERT_TRUE(peer.ok());
        auto r = engine::HttpRequest::Get(peer.Url() + "/ok");
        r->timeout = 15;
        r->Send();
        ASSERT_TRUE(stepUntil([&] { return r->isDone(); }, 120));
        if (c.accepted) {
            EXPECT_EQ(r->result(), engine::HttpRequest::Result::Success);
            EXPECT_EQ(r->text(), "hello");
            EXPECT_EQ(peer.hits(), 1);
        } else {
            EXPECT_EQ(r->result(), engine::HttpRequest::Result::ConnectionError);
            EXPECT_EQ(r->responseCode(), 0);
            EXPECT_NE(r->error().find("certificate"), std::string::npos) << r->error();
            EXPECT_EQ(peer.hits(), 0);  // refused in the handshake: nothing was sent
        }
    }
}

}  // namespace
