/*
 * Serves HTTP on a main listener, TLS or plain, with an optional second plain listener and an
 * optional TCP channel. A request that passes the pre-routing checks is recorded, then its route
 * script may delay, hold, drop or garble it; after that a scripted reply comes before the bundle
 * folder, and the bundle folder before the registered handlers. Handlers run one at a time under
 * one mutex that covers both the JSON game state and the world database, while routes, records and
 * held requests have a mutex of their own. start() opens the database, certificates and listeners
 * in that order, and stop() ends the TCP channel before the listeners.
 */
#include "gameserver/LocalGameServer.h"

#include <httplib.h>
#include <openssl/ssl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <future>
#include <mutex>
#include <sstream>
#include <thread>

#include "engine/platform/Log.h"
#include "gameserver/BundleFolder.h"
#include "gameserver/GameHandlers.h"
#include "gameserver/RouteTable.h"
#include "gameserver/ServerScript.h"
#include "gameserver/SocketScan.h"
#include "gameserver/TcpGameChannel.h"
#include "gameserver/TestCertificates.h"
#include "gameserver/WorldDatabase.h"

namespace qvtools {
namespace {

// The limit is a macro compiled into the library, so a build that changes it stops here instead of
// leaving the public constant out of step.
static_assert(LocalGameServer::kMaxFormBodyBytes == CPPHTTPLIB_FORM_URL_ENCODED_PAYLOAD_MAX_LENGTH);

// Not JSON in any reading: a binary signature, a NUL, bytes that are not UTF-8 and a bit of HTML.
const std::string kGarbage("\x89PNG\r\n\x1a\n\x00\xff\xfe<html><body>not json</body></html>\x01\x02", 46);

// Names the HTTP library adds to every request's header map; they never came from the peer.
constexpr std::string_view kLibraryHeaders[] = {"REMOTE_ADDR", "REMOTE_PORT", "LOCAL_ADDR", "LOCAL_PORT"};

// The listening socket's backlog is fixed inside the library; this reaches the socket to raise it.
template <class Base>
class ListenerServer : public Base {
public:
    using Base::Base;
    // svr_sock_ is a protected member of the library's server, so only a derived class can read
    // it. It holds the listening socket once a bind has succeeded.
    int listenSocket() const { return this->svr_sock_; }
};

// Used on the method names callers pass in, so "get" and "GET" reach the same table entry. The
// unsigned char parameter matters: toupper is undefined for negative char values.
std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// The sizes are compared first because std::equal reads as many characters of b as a has.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The record log adds this number when a record enters and subtracts it when the record leaves, so
// it must depend on nothing that changes in between. "GET" for "/a?x=1" without headers or body
// counts 3 + 6 + 2 + 3 = 14: method, target, path and query.
size_t RecordBytes(const RecordedRequest& r) {
    size_t n = r.method.size() + r.target.size() + r.path.size() + r.query.size() + r.body.size();
    for (const auto& [k, v] : r.headers) n += k.size() + v.size();
    return n;
}

void IgnoreSigpipe() {
    // A peer that closes early must not kill the process on the server's next write.
    struct sigaction current {};
    // Only the default action is replaced, so a handler the host program installed stays in force.
    // The change covers the whole process and stop() does not undo it.
    if (sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGPIPE, &ignore, nullptr);
    }
}

// Reserves a name no one else has (created exclusively, never through a link); the CA is then
// renamed over it. Empty when no such file can be made.
std::filesystem::path TempCaPath() {
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
    if (ec) dir = "/tmp";
    std::string name = (dir / "qv-game-server-ca-XXXXXX.pem").string();
    // The 4 is the length of ".pem", the part after the X's. mkstemps writes the chosen characters
    // into name's own buffer, so name holds the real path afterwards.
    int fd = ::mkstemps(name.data(), 4);
    if (fd < 0) return {};
    ::close(fd);
    return name;
}

}  // namespace

// Everything behind the public class. The mutexes are not recursive, and stateMutex is held while
// a handler or a TCP answer runs, so such code must use the state and database it is given and not
// call state(), editState() or withWorld(). routesMutex is free by then, so a handler may change
// routes.
struct LocalGameServer::Impl {
    // One bound port with its accept loop. The socket is borrowed from the library's server, which
    // closes it, and the thread must be joined before the struct is destroyed.
    struct Listener {
        std::unique_ptr<httplib::Server> server;
        int socket = -1;
        int port = -1;
        bool tls = false;
        std::thread thread;
        // Ready once the accept loop has returned. A thread can only be joined without a time
        // limit, while a future can be polled, which open() and closeAll() both need.
        std::future<void> finished;
    };

    // bundles is built from the member, not from the moved-from parameter, so options has to stay
    // declared before bundles.
    explicit Impl(Options o) : options(std::move(o)), bundles(options.bundleDir) {}

    Options options;
    BundleFolder bundles;
    std::optional<TestCertificates> certs;
    std::filesystem::path caFile;
    // True when start() made the file's name itself; only then does stop() delete the file.
    bool ownsCaFile = false;
    // The order carries meaning: index 0 is the main listener and index 1 the plain one, as port()
    // and plainPort() read them.
    std::vector<std::unique_ptr<Listener>> listeners;
    std::atomic<bool> isRunning{false};

    mutable std::mutex routesMutex;
    // Scripts and handlers are separate tables under one mutex, so clearing a script uncovers the
    // handler beneath it.
    RouteTable<RouteScript> routes;
    RouteTable<Handler> handlers;

    mutable std::mutex stateMutex;
    nlohmann::json gameState = nlohmann::json::object();
    std::unique_ptr<WorldDatabase> world;  // under stateMutex once open
    std::unique_ptr<TcpGameChannel> tcp;

    // The TCP channel's answers: under the handlers' lock, in one transaction, the game state put
    // back with it when the answer is refused or fails.
    bool answerInWorld(const std::function<bool(nlohmann::json&, WorldDatabase&)>& answer) {
        std::lock_guard lock(stateMutex);
        if (!world || !world->begin()) return false;
        // A full copy of the state for each answer, since the JSON value has no undo of its own.
        // The database half is undone by the transaction.
        nlohmann::json before = gameState;
        if (answer(gameState, *world) && !world->failed()) {
            if (world->commit()) return true;
            engine::Log::Error("local game server: tcp: commit failed: " + world->lastError());
        } else {
            world->rollback();
        }
        gameState = std::move(before);
        // True says that the answer was run, not that it was accepted. False is kept for a
        // database that is not open or a transaction that cannot begin.
        return true;
    }

    // Needs options.tcpPort to be set; start() checks that before it calls.
    bool startTcp(std::string* error) {
        TcpGameChannel::Options o;
        o.port = *options.tcpPort;
        o.passwordIterations = options.passwordIterations;
        // The channel keeps this pointer to Impl, so it has to end before Impl does; stop() takes
        // care of that.
        o.world = [this](const auto& answer) { return answerInWorld(answer); };
        tcp = std::make_unique<TcpGameChannel>(std::move(o));
        std::string why;
        if (tcp->start(&why)) return true;
        // Cleared so that tcpPort() gives -1 and tcp() gives null after a failed start.
        tcp.reset();
        if (error) *error = "tcp: " + why;
        return false;
    }

    mutable std::mutex recordMutex;
    mutable std::condition_variable recordCv;
    std::deque<RecordedRequest> records;
    // The sum of RecordBytes over the records now held; record() and clearRequests() must change
    // both together.
    size_t recordedBytes = 0;
    // Counts requests since the last clearRequests(), including those already pushed out of the
    // deque.
    size_t received = 0;

    mutable std::mutex holdMutex;
    mutable std::condition_variable holdCv;
    bool stopping = false;
    size_t hung = 0;
    // Goes up by one with each release. A waiter compares it with the value it saw on arrival.
    unsigned long releaseGeneration = 0;

    void record(const RecordedRequest& r) {
        {
            std::lock_guard lock(recordMutex);
            records.push_back(r);
            recordedBytes += RecordBytes(r);
            ++received;
            // Drops the oldest records until both limits hold, but keeps the newest even when it
            // alone is over the byte limit, so lastRequest() still finds it.
            while (records.size() > 1 &&
                   (records.size() > kMaxRecordedRequests || recordedBytes > kMaxRecordedBytes)) {
                recordedBytes -= RecordBytes(records.front());
                records.pop_front();
            }
        }
        recordCv.notify_all();
    }

    static RecordedRequest ToRecord(const httplib::Request& req) {
        RecordedRequest r;
        r.method = req.method;
        r.target = req.target;
        r.path = req.path;
        // The query is what follows the first "?": "/home/bag?type=2" gives "type=2", and a target
        // without "?" leaves it empty.
        if (auto q = req.target.find('?'); q != std::string::npos) r.query = req.target.substr(q + 1);
        for (const auto& header : req.headers) {
            bool added = std::any_of(std::begin(kLibraryHeaders), std::end(kLibraryHeaders),
                                     [&](std::string_view n) { return SameName(n, header.first); });
            if (!added) r.headers.emplace_back(header.first, header.second);
        }
        r.body = req.body;
        return r;
    }

    // Waits for the delay; false when the server stops first.
    bool waitDelay(std::chrono::milliseconds delay) {
        std::unique_lock lock(holdMutex);
        // wait_for returns the predicate's value, so it is true only if the server is stopping.
        // Notifications meant for held requests wake this wait too, but the predicate sends it
        // back to sleep for the rest of the delay.
        return !holdCv.wait_for(lock, delay, [&] { return stopping; });
    }

    // Holds the request until released; false when the server stops first.
    bool waitReleased() {
        std::unique_lock lock(holdMutex);
        if (stopping) return false;
        // A release frees the requests waiting at that moment and no later ones. One that arrived
        // at generation 2 leaves when the count becomes 3; one that arrives after that stores 3
        // and waits for 4. A plain flag would need a reset, which could come before every waiter
        // had seen it.
        unsigned long generation = releaseGeneration;
        ++hung;
        // Wakes waitForHung(), which shares this condition variable with the held requests.
        holdCv.notify_all();
        holdCv.wait(lock, [&] { return stopping || releaseGeneration != generation; });
        --hung;
        holdCv.notify_all();
        return !stopping;
    }

    // A TLS request carries its SSL object, which knows the descriptor. A plain one does not, so
    // the socket is looked up by its local and remote address and port. Callers take a negative
    // result as not found.
    static int ConnectionSocket(const httplib::Request& req) {
        return req.ssl ? SSL_get_fd(req.ssl)
                       : SocketScan::Find(req.local_addr, req.local_port, req.remote_addr, req.remote_port);
    }

    // A connection closed under the library reads as /dev/null (TLS) or has no peer address (plain).
    static bool ConnectionIsLive(const httplib::Request& req) {
        if (req.ssl) return SocketScan::IsSocket(SSL_get_fd(req.ssl));
        return !req.remote_addr.empty();
    }

    // Leaves the response untouched, so the peer sees the connection end in place of an answer.
    static void DropConnection(const httplib::Request& req) {
        int fd = ConnectionSocket(req);
        if (fd < 0 || !SocketScan::CloseUnderOwner(fd))
            engine::Log::Error("local game server: could not drop a connection");
    }

    // For a request whose body is left unread: the library would keep the connection and read that body
    // as the next request, so the answer is written here and the connection closed under the library.
    static void AnswerAndClose(const httplib::Request& req, int status, const char* reason,
                               const std::string& memo) {
        std::string code = std::to_string(status);
        std::string body = ScriptedReply::ErrorRecord(status, code, "E-000-04", "Tip", memo, "0").body;
        // Written by hand, so Content-Length has to be computed from the finished body, and
        // "Connection: close" tells the peer not to send another request.
        std::string bytes =
            "HTTP/1.1 " + code + " " + reason +
            "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
            "\r\nConnection: close\r\n\r\n" + body;
        int fd = ConnectionSocket(req);
        if (fd < 0) return;
        // On TLS the bytes must pass through the SSL object; sent straight to the socket they
        // would be plain text inside an encrypted stream.
        if (req.ssl) {
            SSL_write(const_cast<SSL*>(req.ssl), bytes.data(), static_cast<int>(bytes.size()));
        } else {
            ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        }
        SocketScan::CloseUnderOwner(fd);
    }

    static void Apply(const ScriptedReply& reply, httplib::Response& res) {
        res.status = reply.status;
        std::string contentType = "application/json";
        bool hasType = false;
        for (const auto& [name, value] : reply.headers) {
            // The type is held back for set_content, which writes the Content-Type header itself.
            // With several such headers the last one wins.
            if (SameName(name, "Content-Type")) {
                contentType = value;
                hasType = true;
            } else {
                res.set_header(name.c_str(), value);
            }
        }
        // An empty body with no explicit type sets no content at all, so a bare status stays bare.
        // An explicit type is kept even for an empty body.
        if (!reply.body.empty() || hasType) res.set_content(reply.body, contentType.c_str());
    }

    void serveBundle(const std::string& path, httplib::Response& res) {
        std::string body;
        // Relies on the caller having checked the prefix. What remains is passed on as it came,
        // and BundleFolder decides whether it is an acceptable name.
        std::string name = path.substr(kBundlePrefix.size());
        switch (bundles.read(name, body)) {
            case BundleFolder::Result::Ok:
                res.status = 200;
                res.set_content(std::move(body), "application/octet-stream");
                return;
            case BundleFolder::Result::Rejected:
                Apply(
                    ScriptedReply::ErrorRecord(400, "400", "E-000-04", "Bad Request", "bad bundle name", "0"),
                    res);
                return;
            case BundleFolder::Result::TooLarge:
                Apply(ScriptedReply::ErrorRecord(500, "500", "E-000-04", "Tip", "bundle too large", "0"),
                      res);
                return;
            case BundleFolder::Result::NotFound:
                Apply(
                    ScriptedReply::ErrorRecord(404, "404", "E-000-04", "Not Found", "no bundle " + name, "0"),
                    res);
                return;
        }
    }

    void handle(const httplib::Request& req, httplib::Response& res) {
        RecordedRequest rec = ToRecord(req);
        // Comes before any delay or fault, so requests that are later held or dropped still count
        // for waitForRequests() and show up in requests().
        record(rec);

        RouteScript script;
        {
            std::lock_guard lock(routesMutex);
            // The script is copied out and the lock released, because a delay or hang under
            // routesMutex would block every other request and any attempt to change the route.
            if (const RouteScript* found = routes.find(rec.method, rec.path)) script = *found;
        }
        // The delay comes before the fault, so a route with both waits first and is dropped or
        // garbled afterwards.
        if (script.delay.count() > 0 && !waitDelay(script.delay)) return DropConnection(req);
        switch (script.fault) {
            case RouteFault::Hang:
                // Once released, the request goes on to its normal answer: the scripted reply if
                // there is one, else the bundle or handler.
                if (!waitReleased()) return DropConnection(req);
                break;
            case RouteFault::Drop:
                return DropConnection(req);
            case RouteFault::Garbage:
                // A scripted reply lends only its status here; its body and headers are not used.
                res.status = script.reply ? script.reply->status : 200;
                res.set_content(kGarbage, "application/octet-stream");
                return;
            case RouteFault::None:
            case RouteFault::Lose:
                break;
        }
        const bool lose = script.fault == RouteFault::Lose;
        // With a scripted reply no handler runs, so a lost one changes no state.
        if (script.reply) return lose ? DropConnection(req) : Apply(*script.reply, res);

        // A path shorter than the prefix compares as unequal, so substr in serveBundle stays in
        // range. Since this returns for each matching path, a handler registered under the prefix
        // is not reached.
        if (rec.path.compare(0, kBundlePrefix.size(), kBundlePrefix) == 0) return serveBundle(rec.path, res);

        Handler handler;
        {
            std::lock_guard lock(routesMutex);
            // Copied so that removeHandler() or a replacement can change the table while this call
            // is still running.
            if (const Handler* found = handlers.find(rec.method, rec.path)) handler = *found;
        }
        if (!handler) {
            return Apply(ScriptedReply::ErrorRecord(404, "404", "E-000-04", "Not Found",
                                                    "no answer for " + rec.method + " " + rec.path, "0"),
                         res);
        }
        try {
            ScriptedReply reply;
            {
                // One lock for all listeners and workers: handlers never overlap, and a slow one
                // holds up the rest.
                std::lock_guard lock(stateMutex);
                reply = handler(rec, gameState);
            }
            // By now the handler has finished and its changes are kept, as when an answer is lost
            // on its way back to the client.
            if (lose) return DropConnection(req);
            Apply(reply, res);
        } catch (const std::exception& e) {
            // Changes a plain handler made to the state before throwing stay; only handlers run
            // through runInWorld have theirs put back.
            engine::Log::Error("local game server: the answer to " + rec.method + " " + rec.path +
                               " failed: " + e.what());
            Apply(ScriptedReply::ErrorRecord(500, "500", "E-000-04", "Tip", "server answer failed", "0"),
                  res);
        }
    }

    // Called with stateMutex held. A reply of 400 or more, a throw or a failed statement leaves both the
    // database and the game state as they were.
    ScriptedReply runInWorld(const WorldHandler& handler, const RecordedRequest& rec, nlohmann::json& state) {
        // The reason goes to the log, while the client gets the same general 500 for each of these
        // failures.
        auto failed = [&](const std::string& why) {
            engine::Log::Error("local game server: " + rec.method + " " + rec.path + ": " + why);
            return ScriptedReply::ErrorRecord(500, "500", "E-000-04", "Tip", "server answer failed", "0");
        };
        if (!world) return failed("the world database is not open");
        if (!world->begin()) return failed("cannot begin a transaction: " + world->lastError());
        nlohmann::json before = state;
        ScriptedReply reply;
        try {
            reply = handler(rec, state, *world);
        } catch (const std::exception& e) {
            world->rollback();
            state = std::move(before);
            return failed(std::string("the answer failed: ") + e.what());
        } catch (...) {
            world->rollback();
            state = std::move(before);
            return failed("the answer failed");
        }
        // Checked before the status, so a handler that overlooked a failed statement and answered
        // 200 still ends as a 500.
        if (world->failed()) {
            // Read before the rollback, so the message is the one the failed statement left.
            std::string why = world->lastError();
            world->rollback();
            state = std::move(before);
            return failed("a statement failed: " + why);
        }
        // The reply goes out unchanged but its effects do not last: a handler that takes 50 coins
        // and then answers 403 has taken nothing. So a handler cannot store anything, such as a
        // count of refusals, alongside a reply of 400 or more.
        if (reply.status >= 400) {
            world->rollback();
            state = std::move(before);
            return reply;
        }
        if (!world->commit()) {
            state = std::move(before);
            return failed("commit failed: " + world->lastError());
        }
        return reply;
    }

    void configure(httplib::Server& s) {
        // The library takes ownership of the pool. Each listener has its own, and a delayed or
        // held request occupies one of its workers until it ends.
        s.new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };
        s.set_payload_max_length(kMaxRequestBodyBytes);
        s.set_keep_alive_max_count(kKeepAliveMaxRequests);
        s.set_keep_alive_timeout(kKeepAliveTimeout.count());
        s.set_read_timeout(kReadTimeout);
        s.set_write_timeout(kWriteTimeout);
        s.set_tcp_nodelay(true);
        // Runs before the library reads the body, so a refusal here costs no body transfer.
        // Handled stops routing, and Unhandled lets the request go on to handle().
        s.set_pre_routing_handler([](const httplib::Request& req, httplib::Response&) {
            // What the library had buffered from a connection closed under it is not the peer's any more.
            if (!ConnectionIsLive(req)) return httplib::Server::HandlerResponse::Handled;
            // Repeated headers count each time. The library's own entries are taken off, so 12
            // entries with those 4 among them count as 8; the min keeps the unsigned count from
            // wrapping below zero.
            size_t count = req.headers.size();
            for (std::string_view n : kLibraryHeaders)
                count -= std::min(count, req.headers.count(std::string(n)));
            if (count > kMaxHeaderCount) {
                AnswerAndClose(req, 431, "Request Header Fields Too Large", "too many headers");
                return httplib::Server::HandlerResponse::Handled;
            }
            // The library reads chunked bodies past its payload limit; bodies must state their length.
            if (req.has_header("Transfer-Encoding")) {
                AnswerAndClose(req, 411, "Length Required", "a body needs a Content-Length");
                return httplib::Server::HandlerResponse::Handled;
            }
            return httplib::Server::HandlerResponse::Unhandled;
        });
        // Catches what escapes handle(), which turns only standard exceptions from the handler
        // step into an answer itself.
        s.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
            Apply(ScriptedReply::ErrorRecord(500, "500", "E-000-04", "Tip", "server failed", "0"), res);
        });
        auto h = [this](const httplib::Request& req, httplib::Response& res) { handle(req, res); };
        // The library's own routing is bypassed: one pattern takes each path, and handle() chooses
        // by method and path.
        const std::string any = ".*";
        s.Get(any, h);
        s.Post(any, h);
        s.Put(any, h);
        s.Patch(any, h);
        s.Delete(any, h);
        s.Options(any, h);
    }

    // With tls set, certs must already be filled. A listener joins the list only once its loop is
    // running, so closeAll() never meets a half-opened one.
    bool open(bool tls, int wantPort, std::string* error) {
        auto l = std::make_unique<Listener>();
        l->tls = tls;
        if (tls) {
            auto s = std::make_unique<ListenerServer<httplib::SSLServer>>(certs->serverCertificate(),
                                                                          certs->serverKey());
            if (!s->is_valid()) {
                if (error) *error = "TLS server setup failed";
                return false;
            }
            l->server = std::move(s);
        } else {
            l->server = std::make_unique<ListenerServer<httplib::Server>>();
        }
        configure(*l->server);
        const std::string host(kHost);
        if (wantPort == 0) {
            // Port 0 lets the system choose a free port, and the library returns the one it got,
            // or a negative number on failure.
            l->port = l->server->bind_to_any_port(host);
        } else {
            l->port = l->server->bind_to_port(host, wantPort) ? wantPort : -1;
        }
        if (l->port <= 0) {
            if (error) *error = "cannot listen on " + host + ":" + std::to_string(wantPort);
            return false;
        }
        // The casts hold because the same tls value chose the concrete type above.
        l->socket = tls ? static_cast<ListenerServer<httplib::SSLServer>&>(*l->server).listenSocket()
                        : static_cast<ListenerServer<httplib::Server>&>(*l->server).listenSocket();
        ::listen(l->socket, kListenBacklog);

        std::promise<void> done;
        l->finished = done.get_future();
        httplib::Server* server = l->server.get();
        // The thread takes the bare server pointer because l is moved into the list later; the
        // server itself stays at the same heap address. The lambda is mutable since set_value
        // changes the promise it owns.
        l->thread = std::thread([server, done = std::move(done)]() mutable {
            server->listen_after_bind();
            done.set_value();
        });
        // stop() only takes effect once the accept loop runs.
        while (!server->is_running() &&
               l->finished.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
        }
        if (!server->is_running()) {
            l->thread.join();
            if (error) *error = "server loop ended at once";
            return false;
        }
        listeners.push_back(std::move(l));
        return true;
    }

    // Held and delayed requests are woken first, since their workers must finish before an accept
    // loop can return. All the listeners are told to stop before the first is waited for.
    void closeAll() {
        {
            std::lock_guard lock(holdMutex);
            stopping = true;
        }
        holdCv.notify_all();
        for (auto& l : listeners) l->server->stop();
        const std::string host(kHost);
        for (auto& l : listeners) {
            // Idle keep-alive connections would hold their workers until their time-out.
            while (l->finished.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) {
                // Repeated every 5 ms until the loop ends, because a connection accepted during
                // the shutdown may be missing from an earlier scan.
                for (int fd : SocketScan::Accepted(host, l->port)) SocketScan::Shutdown(fd);
            }
            l->thread.join();
        }
        listeners.clear();
    }
};

LocalGameServer::LocalGameServer() : LocalGameServer(Options{}) {}

LocalGameServer::LocalGameServer(Options options) : impl_(std::make_unique<Impl>(std::move(options))) {
    impl_->gameState = GameHandlers::DefaultState();
    // Installed once, at construction, so handlers the caller sets afterwards replace these, and
    // they outlast a stop() and a new start().
    if (impl_->options.builtinAnswers) GameHandlers::Install(*this);
}

// A thread still joinable when destroyed would terminate the process, so the listeners are joined
// before Impl goes.
LocalGameServer::~LocalGameServer() { stop(); }

bool LocalGameServer::start(std::string* error) {
    Impl& d = *impl_;
    if (d.isRunning) {
        if (error) *error = "already running";
        return false;
    }
    // Checked before anything is opened, so a bad value leaves no database, file or port behind.
    if (d.options.passwordIterations < PasswordHash::kMinIterations ||
        d.options.passwordIterations > PasswordHash::kMaxIterations) {
        if (error)
            *error = "password iterations out of range: " + std::to_string(d.options.passwordIterations);
        return false;
    }
    IgnoreSigpipe();
    {
        std::lock_guard lock(d.stateMutex);
        // stop() leaves the database open, so a second start() goes on with the same one and its
        // contents.
        if (!d.world) {
            d.world = WorldDatabase::Open(d.options.dbFile, error);
            if (!d.world) return false;
        }
    }
    {
        std::lock_guard lock(d.holdMutex);
        // closeAll() left this true; without the reset each delayed or held request after a
        // restart would be dropped at once.
        d.stopping = false;
    }
    if (d.options.tls) {
        // Made anew on each start, so a client must read the CA file again after a restart.
        d.certs = TestCertificates::Create(error);
        if (!d.certs) return false;
        d.ownsCaFile = d.options.caFile.empty();
        d.caFile = d.ownsCaFile ? TempCaPath() : d.options.caFile;
        if (d.caFile.empty()) {
            if (error) *error = "cannot create a temp file for the CA";
            return false;
        }
        if (!d.certs->writeCaPem(d.caFile, error)) return false;
    }
    // The order fixes the listener indexes. The first failure skips the rest, and closeAll() then
    // closes whichever listeners had opened.
    if (!d.open(d.options.tls, d.options.port, error) ||
        (d.options.plainPort && !d.open(false, *d.options.plainPort, error)) ||
        (d.options.tcpPort && !d.startTcp(error))) {
        d.closeAll();
        return false;
    }
    d.isRunning = true;
    return true;
}

// Can be called twice or before start(): with no channel, listeners or own CA file it merely
// clears the flag.
void LocalGameServer::stop() {
    Impl& d = *impl_;
    // The channel goes first because its answers reach into Impl's state and database.
    if (d.tcp) d.tcp->stop();
    d.tcp.reset();
    if (!d.listeners.empty()) d.closeAll();
    d.isRunning = false;
    if (d.ownsCaFile && !d.caFile.empty()) {
        std::error_code ec;
        std::filesystem::remove(d.caFile, ec);
        d.caFile.clear();
        d.ownsCaFile = false;
    }
}

bool LocalGameServer::running() const { return impl_->isRunning; }

int LocalGameServer::port() const { return impl_->listeners.empty() ? -1 : impl_->listeners[0]->port; }

// Fewer than two listeners means that no plain port was asked for or the server is not started.
int LocalGameServer::plainPort() const {
    return impl_->listeners.size() < 2 ? -1 : impl_->listeners[1]->port;
}

std::string LocalGameServer::baseUrl() const {
    if (impl_->listeners.empty()) return {};
    return std::string(impl_->options.tls ? "https://" : "http://") + std::string(kHost) + ":" +
           std::to_string(port());
}

std::string LocalGameServer::plainBaseUrl() const {
    if (plainPort() < 0) return {};
    return "http://" + std::string(kHost) + ":" + std::to_string(plainPort());
}

const std::filesystem::path& LocalGameServer::caFile() const { return impl_->caFile; }

const LocalGameServer::Options& LocalGameServer::options() const { return impl_->options; }

int LocalGameServer::tcpPort() const { return impl_->tcp ? impl_->tcp->port() : -1; }

// Null without a running channel. The pointer stays owned here and ends with stop(), so callers
// must not keep it longer.
TcpGameChannel* LocalGameServer::tcp() { return impl_->tcp.get(); }

// False until the first start() has opened the database. No transaction is begun here, so use must
// begin its own if it needs one.
bool LocalGameServer::withWorld(const std::function<void(WorldDatabase&)>& use) {
    std::lock_guard lock(impl_->stateMutex);
    if (!impl_->world) return false;
    use(*impl_->world);
    return true;
}

// Replaces the whole script, including any delay or fault set earlier; the shorthand methods below
// change one field and keep the rest.
void LocalGameServer::setRoute(std::string method, std::string path, RouteScript script) {
    std::lock_guard lock(impl_->routesMutex);
    impl_->routes.set(Upper(std::move(method)), std::move(path), std::move(script));
}

std::optional<RouteScript> LocalGameServer::route(std::string method, const std::string& path) const {
    std::lock_guard lock(impl_->routesMutex);
    if (const RouteScript* s = impl_->routes.find(Upper(std::move(method)), path)) return *s;
    return std::nullopt;
}

void LocalGameServer::clearRoute(std::string method, const std::string& path) {
    std::lock_guard lock(impl_->routesMutex);
    impl_->routes.erase(Upper(std::move(method)), path);
}

void LocalGameServer::clearRoutes() {
    std::lock_guard lock(impl_->routesMutex);
    impl_->routes.clear();
}

namespace {

// Lets the shorthand calls add up: delayBy() with 200 ms followed by failWith() with 503 gives a
// 503 after 200 ms.
template <class F>
void EditRoute(LocalGameServer& server, std::string method, std::string path, F&& edit) {
    method = Upper(std::move(method));
    // Only the exact entry is edited, so a "*" script is not copied into a method's own.
    RouteScript script;
    if (auto existing = server.route(method, path)) script = *existing;
    edit(script);
    server.setRoute(std::move(method), std::move(path), std::move(script));
}

}  // namespace

// Leaves an earlier fault in place, so a route marked with drop() still drops after this call
// until clearRoute() removes the script.
void LocalGameServer::setReply(std::string method, std::string path, ScriptedReply reply) {
    EditRoute(*this, std::move(method), std::move(path), [&](RouteScript& s) { s.reply = std::move(reply); });
}

// Sends no headers of its own, so a non-empty body goes out as application/json whatever it holds.
void LocalGameServer::failWith(std::string method, std::string path, int status, std::string body) {
    ScriptedReply reply;
    reply.status = status;
    reply.body = std::move(body);
    setReply(std::move(method), std::move(path), std::move(reply));
}

void LocalGameServer::delayBy(std::string method, std::string path, std::chrono::milliseconds delay) {
    EditRoute(*this, std::move(method), std::move(path), [&](RouteScript& s) { s.delay = delay; });
}

// The fault is a single field: a later drop(), garbage() or lose() on the same route takes the
// place of this one.
void LocalGameServer::hang(std::string method, std::string path) {
    EditRoute(*this, std::move(method), std::move(path), [](RouteScript& s) { s.fault = RouteFault::Hang; });
}

void LocalGameServer::drop(std::string method, std::string path) {
    EditRoute(*this, std::move(method), std::move(path), [](RouteScript& s) { s.fault = RouteFault::Drop; });
}

void LocalGameServer::garbage(std::string method, std::string path) {
    EditRoute(*this, std::move(method), std::move(path),
              [](RouteScript& s) { s.fault = RouteFault::Garbage; });
}

// Differs from drop() in that the handler does its work first, so a client that repeats the
// request meets a server that has already carried it out.
void LocalGameServer::lose(std::string method, std::string path) {
    EditRoute(*this, std::move(method), std::move(path), [](RouteScript& s) { s.fault = RouteFault::Lose; });
}

// The text is parsed completely before anything is applied, so a malformed script changes nothing.
// The state patch goes in ahead of the routes, and routes the script does not name stay as they
// are.
bool LocalGameServer::loadScript(std::string_view text, std::string* error) {
    auto script = ServerScript::Parse(text, error);
    if (!script) return false;
    if (!script->statePatch.is_null()) patchState(script->statePatch);
    for (auto& r : script->routes) setRoute(std::move(r.method), std::move(r.path), std::move(r.script));
    return true;
}

bool LocalGameServer::loadScriptFile(const std::filesystem::path& file, std::string* error) {
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        if (error) *error = "cannot read " + file.string();
        return false;
    }
    // Tested on the file's size, so an oversized file is refused without being read into memory.
    if (size > ServerScript::kMaxTextBytes) {
        if (error)
            *error =
                file.string() + " is larger than " + std::to_string(ServerScript::kMaxTextBytes) + " bytes";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Catches a file that could not be opened. An empty file passes and reaches the parser as
    // empty text.
    if (!in) {
        if (error) *error = "cannot read " + file.string();
        return false;
    }
    if (!loadScript(text.str(), error)) {
        if (error) *error = file.string() + ": " + *error;
        return false;
    }
    return true;
}

// Returns a copy, so changing it does not touch the server; use editState() for that.
nlohmann::json LocalGameServer::state() const {
    std::lock_guard lock(impl_->stateMutex);
    return impl_->gameState;
}

void LocalGameServer::setState(nlohmann::json state) {
    std::lock_guard lock(impl_->stateMutex);
    impl_->gameState = std::move(state);
}

// JSON merge patch rules: null removes a key, objects merge and arrays are replaced whole.
// {"a":1,"b":2} patched with {"a":null,"b":3} becomes {"b":3}.
void LocalGameServer::patchState(const nlohmann::json& mergePatch) {
    std::lock_guard lock(impl_->stateMutex);
    impl_->gameState.merge_patch(mergePatch);
}

// Reads and writes under one lock. With state() followed by setState(), a change a handler made in
// between would be lost.
void LocalGameServer::editState(const std::function<void(nlohmann::json&)>& edit) {
    std::lock_guard lock(impl_->stateMutex);
    edit(impl_->gameState);
}

void LocalGameServer::setHandler(std::string method, std::string path, Handler handler) {
    std::lock_guard lock(impl_->routesMutex);
    impl_->handlers.set(Upper(std::move(method)), std::move(path), std::move(handler));
}

void LocalGameServer::setWorldHandler(std::string method, std::string path, WorldHandler handler) {
    Impl* d = impl_.get();
    setHandler(std::move(method), std::move(path),
               [d, handler = std::move(handler)](const RecordedRequest& rec, nlohmann::json& state) {
                   // handle() already holds stateMutex here, so runInWorld must not lock it again.
                   // The handler lives inside the Impl it points to, so the pointer cannot outlast
                   // it.
                   return d->runInWorld(handler, rec, state);
               });
}

void LocalGameServer::removeHandler(std::string method, const std::string& path) {
    std::lock_guard lock(impl_->routesMutex);
    impl_->handlers.erase(Upper(std::move(method)), path);
}

// Oldest first, and only those still within the record limits, so it can hold fewer than
// requestCount() says.
std::vector<RecordedRequest> LocalGameServer::requests() const {
    std::lock_guard lock(impl_->recordMutex);
    return {impl_->records.begin(), impl_->records.end()};
}

std::optional<RecordedRequest> LocalGameServer::lastRequest() const {
    std::lock_guard lock(impl_->recordMutex);
    if (impl_->records.empty()) return std::nullopt;
    return impl_->records.back();
}

size_t LocalGameServer::requestCount() const {
    std::lock_guard lock(impl_->recordMutex);
    return impl_->received;
}

void LocalGameServer::clearRequests() {
    std::lock_guard lock(impl_->recordMutex);
    impl_->records.clear();
    impl_->recordedBytes = 0;
    // Starts the count again, so a following waitForRequests(1) waits for a new request.
    impl_->received = 0;
}

// Compares the running count and not the records held, so n may exceed the record limit. Returns
// at once if n has been reached, and false on time-out.
bool LocalGameServer::waitForRequests(size_t n, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(impl_->recordMutex);
    return impl_->recordCv.wait_for(lock, timeout, [&] { return impl_->received >= n; });
}

size_t LocalGameServer::hungCount() const {
    std::lock_guard lock(impl_->holdMutex);
    return impl_->hung;
}

// Lets a caller be certain that requests are being held before it calls releaseHung(), which does
// nothing for those that arrive later.
bool LocalGameServer::waitForHung(size_t n, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(impl_->holdMutex);
    return impl_->holdCv.wait_for(lock, timeout, [&] { return impl_->hung >= n; });
}

void LocalGameServer::releaseHung() {
    {
        std::lock_guard lock(impl_->holdMutex);
        ++impl_->releaseGeneration;
    }
    impl_->holdCv.notify_all();
}

}  // namespace qvtools
