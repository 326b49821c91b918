/*
 * Runs the engine's HTTP client against real sockets on loopback: a recording plain-HTTP server, a
 * TLS server whose certificate each case chooses, and a raw socket that sends back given bytes. A
 * test builds a request, calls Send and then steps engine frames until isDone, and reads the
 * result after that. The servers answer on threads of their own, so what they share with the test
 * is locked or atomic. Their destructors first tell waiting code to give up and then join, or a
 * failed test would hang.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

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

std::string Lower(std::string s) {
    // std::tolower is undefined for negative values other than EOF, and a plain char above 127 can
    // be negative, hence the cast to unsigned char first.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A plain-HTTP peer on loopback that records the last request it saw.
class Peer {
public:
    // Sets up the routes, binds, and returns once the server is running, so a test can connect
    // straight away. The handlers and the thread hold this, which means they must have ended
    // before the members go; the destructor sees to that by joining.
    Peer() {
        server.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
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
        // Keeps a server thread busy until release is set, by the test or by the destructor.
        server.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
            while (!release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            res.set_content("late", "text/plain");
        });
        // Well formed in everything but size: ten bytes over the client's limit.
        server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(engine::HttpRequest::kMaxResponseBytes + 10, 'x'), "text/plain");
        });
        server.set_keep_alive_max_count(1);  // no idle connection holds up stop()
        // Binding comes before the thread starts, so port is settled by the time Url can be
        // called, and the system picks a free one.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Peer() {
        // The order matters: a handler still looping in /hang would keep the server's thread from
        // finishing, and join would then wait for it forever.
        release = true;
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
    // Runs on a server thread while the test may be reading, hence the lock. Just the two /echo
    // handlers call it, so a GET leaves the last POST or PUT on record.
    void Record(const httplib::Request& req) {
        std::lock_guard lock(mutex);
        lastHeaders = req.headers;
        lastMethod = req.method;
    }
    std::string Method() {
        std::lock_guard lock(mutex);
        return lastMethod;
    }
    // Returns a copy, so the caller can search it after the lock is gone.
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
    std::string lastMethod;
};

class HttpClientTest : public qvtest::EngineTest {
protected:
    // Steps at most the given number of frames and tells whether the request finished within them.
    // Callers assert on it, since the result means nothing before that.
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
    // A line break inside a value would start a header of its own on the wire. The header is
    // refused with a log line, and the request still goes out with the others.
    r->SetRequestHeader("Bad", "a\r\nInjected: 1");
    r->Send();
    ASSERT_TRUE(Await(r));
    EXPECT_EQ(r->text(), "{\"a\":1}");
    auto h = peer.Headers();
    // None of these three was set above, and a body in a POST must not bring them in by itself.
    EXPECT_EQ(h.count("Content-Type"), 0u);
    EXPECT_EQ(h.count("Accept"), 0u);
    EXPECT_EQ(h.count("Expect"), 0u);
    EXPECT_EQ(h.count("Injected"), 0u);
    // httplib compares header names without regard to case, so either spelling finds the entry.
    EXPECT_EQ(h.find("x-ver")->second, "2.0.0");
    EXPECT_EQ(h.find("Authorization")->second, "tok");
    EXPECT_TRUE(log().Contains("header refused"));
}

// Finished transfers' handles are reused: nothing of one request may carry over to the next.
TEST_F(HttpClientTest, ReusedHandlesCarryNothingOver) {
    auto put = engine::HttpRequest::Put(peer.Url("/echo"), "one");
    put->SetRequestHeader("X-One", "1");
    put->Send();
    ASSERT_TRUE(Await(put));
    EXPECT_EQ(peer.Method(), "PUT");
    // Shows that the header did go out once; without this the count of 0 further down would prove
    // little.
    EXPECT_EQ(peer.Headers().count("X-One"), 1u);

    auto post = engine::HttpRequest::Post(peer.Url("/echo"), "two");
    post->Send();
    ASSERT_TRUE(Await(post));
    EXPECT_EQ(post->text(), "two");
    EXPECT_EQ(peer.Method(), "POST");
    EXPECT_EQ(peer.Headers().count("X-One"), 0u);

    auto big = engine::HttpRequest::Get(peer.Url("/big"));  // fails on its limit
    big->Send();
    // More frames than usual, since a body of the full limit has to arrive before the transfer can
    // fail.
    ASSERT_TRUE(Await(big, 300));
    auto get = engine::HttpRequest::Get(peer.Url("/ok"));
    get->Send();
    ASSERT_TRUE(Await(get));
    EXPECT_EQ(get->result(), engine::HttpRequest::Result::Success) << get->error();
    EXPECT_EQ(get->text(), "hello");
    EXPECT_EQ(get->error(), "");
}

TEST_F(HttpClientTest, FormPostCarriesItsContentType) {
    auto r = engine::HttpRequest::PostForm(peer.Url("/echo"), {{"email", "a b@c"}, {"password", "p&q"}});
    r->Send();
    ASSERT_TRUE(Await(r));
    // The space becomes a plus, and the at sign and ampersand become %40 and %26. An ampersand
    // left as it is would split the password into two fields.
    EXPECT_EQ(r->text(), "email=a+b%40c&password=p%26q");
    EXPECT_EQ(peer.Headers().find("Content-Type")->second, "application/x-www-form-urlencoded");
}

TEST_F(HttpClientTest, ErrorStatusAndRefusedConnection) {
    auto fail = engine::HttpRequest::Get(peer.Url("/fail"));
    fail->Send();
    ASSERT_TRUE(Await(fail));
    // A 500 is still a whole reply: its code and body stay readable beside the ProtocolError. A
    // connection that never came about gives ConnectionError instead.
    EXPECT_EQ(fail->result(), engine::HttpRequest::Result::ProtocolError);
    EXPECT_EQ(fail->responseCode(), 500);
    EXPECT_EQ(fail->text(), "{\"Err\":\"x\"}");

    // Relies on nothing listening on port 1 of loopback.
    auto refused = engine::HttpRequest::Get("http://127.0.0.1:1/nothing");
    refused->Send();
    ASSERT_TRUE(Await(refused));
    EXPECT_EQ(refused->result(), engine::HttpRequest::Result::ConnectionError);
}

TEST_F(HttpClientTest, TimeOutCountsEngineTime) {
    auto r = engine::HttpRequest::Get(peer.Url("/hang"));
    r->timeout = 1;
    r->Send();
    // Taken from the engine's unscaled clock, not from real time, since that is the clock the
    // timeout of one second is held against below.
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
    // Whatever part of the body was kept must stay within the limit, even though the transfer
    // failed.
    EXPECT_LE(r->text().size(), engine::HttpRequest::kMaxResponseBytes);
    EXPECT_NE(r->error().find("reply larger than"), std::string::npos) << r->error();
}

// A transfer can end inside the perform that starts it (here at once: a scheme the client does
// not speak). The idle wait must then return instead of blocking on sockets that are gone; the
// long limit only shows a wait that sat it out.
TEST_F(HttpClientTest, IdleWaitReturnsAtOnceWhenATransferAlreadyEnded) {
    auto r = engine::HttpRequest::Get("ftp://127.0.0.1:1/file");
    r->Send();
    auto start = std::chrono::steady_clock::now();
    world().WaitIdle(engine::Clock::kNsPerSecond * 20, false);
    // The bound lies well above an immediate return and at half of the 20 seconds that a blocked
    // wait would take.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    // Two frames are enough, because the transfer had already ended before the wait.
    ASSERT_TRUE(Await(r, 2));
    EXPECT_EQ(r->result(), engine::HttpRequest::Result::ConnectionError);
}

// The client trusts one extra authority; each peer shows a certificate that must (or must not) pass.
class HttpClientTlsTest : public qvtest::EngineTest {
protected:
    HttpClientTlsTest() {
        std::string caFile = dataDir() + "/trusted-ca.pem";
        EXPECT_TRUE(trusted.WriteCaPem(caFile));
        // Set before a test body sends its first request. The setting is static and shared by the
        // whole process, which is why the destructor has to set it again.
        engine::HttpClient::SetExtraCaFile(caFile);
    }
    ~HttpClientTlsTest() override { engine::HttpClient::SetExtraCaFile(""); }

    qvtest::TestCerts trusted{"Trusted test CA"};
    // Issues certificates just as trusted does, but its authority is not handed to the client.
    qvtest::TestCerts foreign{"Foreign test CA"};
};

TEST_F(HttpClientTlsTest, OnlyAValidCertificateForTheHostIsAccepted) {
    constexpr long kDay = qvtest::TestCerts::kDay;
    struct Case {
        const char* what;
        const qvtest::TestCerts& issuer;
        const char* altNames;
        // Both bounds are offsets from the present: -2 * kDay to -kDay is a span that ended a day
        // ago.
        long notBefore;
        long notAfter;
        bool accepted;
    };
    // Each refused case differs from the first in one respect (issuer, names or dates), so a
    // refusal can have no other cause.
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
            // The message has to name the certificate, or a refusal would look like an ordinary
            // lost connection.
            EXPECT_NE(r->error().find("certificate"), std::string::npos) << r->error();
            EXPECT_EQ(peer.hits(), 0);  // refused in the handshake: nothing was sent
        }
    }
}

// A peer on loopback that answers one connection with the bytes it is given, whatever they say.
class RawPeer {
public:
    // Any step that fails leaves port_ at 0 and starts no thread. The destructor copes with both
    // outcomes through joinable() and the check of listen_.
    explicit RawPeer(std::string reply) : reply_(std::move(reply)) {
        listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The zeroed port asks the system for a free one; getsockname reads back which it was.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (listen_ < 0 || ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(listen_, 1) != 0 ||
            ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            return;
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~RawPeer() {
        // The flag goes first so that the polls in Serve give up; the listening socket is closed
        // after the join, when the thread can no longer be using it.
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (listen_ >= 0) ::close(listen_);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    // Waits in short polls so the destructor never waits on a client that went away.
    bool WaitFor(int fd, short events) {
        pollfd p{fd, events, 0};
        while (!stop_) {
            // The 5 ms limit is how often stop_ gets looked at. poll also reports errors and
            // hang-ups unasked; the recv or send that follows then fails and ends its loop.
            if (::poll(&p, 1, 5) > 0) return true;
        }
        return false;
    }
    // Takes one connection, reads the request up to its blank line, sends the reply and closes.
    // Reading first matters: closing a socket that still has unread bytes resets the connection,
    // which can cost the client part of the reply.
    void Serve() {
        if (!WaitFor(listen_, POLLIN)) return;
        int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) return;
        std::string request;
        char buf[4096];
        // The blank line can arrive split over two reads, so the search covers all the text
        // gathered so far.
        while (request.find("\r\n\r\n") == std::string::npos && WaitFor(fd, POLLIN)) {
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            request.append(buf, static_cast<size_t>(n));
        }
        size_t sent = 0;
        while (sent < reply_.size() && WaitFor(fd, POLLOUT)) {
            // A client that refuses the reply may close early. Without MSG_NOSIGNAL the next send
            // would raise SIGPIPE and end the whole test program. send may also take fewer bytes
            // than offered, so sent moves on by what it took.
            ssize_t n = ::send(fd, reply_.data() + sent, reply_.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<size_t>(n);
        }
        ::close(fd);
    }

    std::string reply_;
    int listen_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_{false};
};

// What a reply breaks decides the message: each names its own limit and nothing else.
TEST_F(HttpClientTest, HostileRepliesAreRefusedWithMessagesThatSayWhy) {
    // Builds a reply with count headers plus Content-Length, so count + 1 in total, followed by a
    // two-byte body.
    auto headers = [](size_t count, size_t valueBytes) {
        std::string out = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n";
        for (size_t i = 0; i < count; ++i)
            out += "X-" + std::to_string(i) + ": " + std::string(valueBytes, 'v') + "\r\n";
        return out + "\r\nok";
    };
    struct Case {
        const char* what;
        std::string reply;
        const char* says;
        // Compared with the error in lower case, so it has to be written in lower case here.
        const char* never;
    };
    const size_t kCount = engine::HttpRequest::kMaxHeaderCount;
    // Each reply breaks one limit while keeping the others where it can: in the second case 20
    // values of a sixteenth make 1.25 times the size limit, yet 21 headers are far below the 200
    // allowed.
    const Case cases[] = {
        {"too many headers", headers(kCount + 5, 4), "more than 200 headers", "larger than"},
        {"headers above the size limit", headers(20, engine::HttpRequest::kMaxHeaderBytes / 16),
         "headers larger than the limit", "memory"},
        {"one header above the transport's own limit", headers(1, 200 * 1024), "header line larger than",
         "memory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A RawPeer answers a single connection, so each case needs a new one.
        RawPeer hostile(c.reply);
        auto r = engine::HttpRequest::Get(hostile.Url());
        r->timeout = 15;
        r->Send();
        ASSERT_TRUE(Await(r));
        EXPECT_EQ(r->result(), engine::HttpRequest::Result::ConnectionError);
        EXPECT_NE(r->error().find(c.says), std::string::npos) << r->error();
        EXPECT_EQ(Lower(r->error()).find(c.never), std::string::npos) << r->error();
    }

    // At the limit the reply is whole.
    RawPeer fine(headers(kCount - 1, 4));
    auto r = engine::HttpRequest::Get(fine.Url());
    r->Send();
    ASSERT_TRUE(Await(r));
    EXPECT_EQ(r->result(), engine::HttpRequest::Result::Success) << r->error();
    // kCount - 1 numbered headers and Content-Length make exactly kCount.
    EXPECT_EQ(r->responseHeaders().size(), kCount);
    EXPECT_EQ(r->text(), "ok");
}

}  // namespace
