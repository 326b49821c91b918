#pragma once
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gameserver/PasswordHash.h"
#include "gameserver/RecordedRequest.h"
#include "gameserver/RouteScript.h"
#include "gameserver/ScriptedReply.h"

namespace qvtools {

class TcpGameChannel;
class WorldDatabase;

// The game server for tests, benchmarks and the run command: HTTPS on 127.0.0.1 with a certificate
// made for the run, answers from a scripted state, a record of every request, and faults on demand.
// start() and stop() belong to the owner's thread; every other member may be called from any thread.
// Handlers run on the server's worker threads, one at a time, holding the game state: they get it as
// their argument and must not call the state members themselves.
//
// The world (accounts, sessions, roles, ...) lives in a WorldDatabase, opened by the first start() and
// closed with the server object. World handlers run under the same lock, so one connection serves
// them one after another; each runs in its own transaction (BEGIN IMMEDIATE ... COMMIT), rolled back
// with the game state when it answers with a status of 400 or more, throws or a statement fails, so
// a refused or failed request changes nothing.
//
// A request is answered in this order: its route script's delay, then its fault (hang, drop,
// garbage), then the script's reply; without a reply, "/bundle/..." serves the bundle folder and
// any other path goes to its handler; a path with neither gets 404 and an error record.
class LocalGameServer {
public:
    // Limits on what a peer can make the server hold.
    static constexpr size_t kMaxRequestBodyBytes = 1u << 20;  // larger bodies get 413, chunked ones 411
    static constexpr size_t kMaxFormBodyBytes = 8192;         // the HTTP library's own limit for form bodies
    static constexpr size_t kMaxHeaderCount = 64;             // more header lines get 431
    static constexpr size_t kMaxRecordedRequests = 4096;      // the oldest records go first
    static constexpr size_t kMaxRecordedBytes = 64u << 20;
    static constexpr int kListenBacklog = 128;
    static constexpr size_t kWorkerThreads = 48;  // each hung or delayed request holds one
    static constexpr size_t kKeepAliveMaxRequests = 100'000;
    static constexpr std::chrono::seconds kKeepAliveTimeout{5};
    static constexpr std::chrono::seconds kReadTimeout{5};
    static constexpr std::chrono::seconds kWriteTimeout{5};

    static constexpr std::string_view kHost = "127.0.0.1";
    static constexpr std::string_view kBundlePrefix = "/bundle/";

    struct Options {
        bool tls = true;
        int port = 0;                     // 0: any free port
        std::optional<int> plainPort;     // also listen over plain HTTP here (0: any free port)
        std::filesystem::path bundleDir;  // served below "/bundle/"; empty: none
        std::filesystem::path caFile;     // where the CA goes; empty: a temp file removed on stop
        bool builtinAnswers = true;       // the game's answers (GameHandlers)
        std::filesystem::path dbFile;     // the world's database file; empty: in memory, gone with the server
        int passwordIterations = PasswordHash::kDefaultIterations;  // for new passwords; tests lower it
        std::optional<int> tcpPort;  // also the game's TCP channel here (0: any free port), on this world
    };

    using Handler = std::function<ScriptedReply(const RecordedRequest&, nlohmann::json& state)>;
    using WorldHandler =
        std::function<ScriptedReply(const RecordedRequest&, nlohmann::json& state, WorldDatabase& world)>;

    LocalGameServer();
    explicit LocalGameServer(Options options);
    ~LocalGameServer();  // stops
    LocalGameServer(const LocalGameServer&) = delete;
    LocalGameServer& operator=(const LocalGameServer&) = delete;

    // Opens the world database first, when it is not open yet.
    bool start(std::string* error = nullptr);
    // Releases hung and delayed requests (their connections are dropped), ends open connections and
    // joins the server threads. Must not be called from a handler.
    void stop();
    bool running() const;

    int port() const;                             // the main listener; -1 before start
    int plainPort() const;                        // the extra plain listener; -1 when none
    std::string baseUrl() const;                  // "https://127.0.0.1:PORT" (http:// without TLS)
    std::string plainBaseUrl() const;             // "http://127.0.0.1:PORT"; empty when none
    const std::filesystem::path& caFile() const;  // PEM of the test CA; empty without TLS
    const Options& options() const;
    int tcpPort() const;    // the TCP channel's port; -1 when it does not run
    TcpGameChannel* tcp();  // the TCP channel while it runs (faults, what it received); else null

    // Runs `use` on the world under the handlers' lock, outside any transaction; false (and `use` not
    // run) before the first start().
    bool withWorld(const std::function<void(WorldDatabase&)>& use);

    // Route scripts, by method ("*" for any) and path (a trailing "/*" covers the sub-paths). Methods
    // are upper-cased. The helpers edit the route's script and keep its other parts.
    void setRoute(std::string method, std::string path, RouteScript script);
    std::optional<RouteScript> route(std::string method, const std::string& path) const;
    void clearRoute(std::string method, const std::string& path);
    void clearRoutes();
    void setReply(std::string method, std::string path, ScriptedReply reply);
    void failWith(std::string method, std::string path, int status, std::string body);
    void delayBy(std::string method, std::string path, std::chrono::milliseconds delay);
    void hang(std::string method, std::string path);
    void drop(std::string method, std::string path);
    void garbage(std::string method, std::string path);
    void lose(std::string method, std::string path);  // carried out, its reply never sent

    // A script in the JSON form of ServerScript: its state is merged into the game state, its
    // routes are set. Nothing changes when it does not parse.
    bool loadScript(std::string_view text, std::string* error = nullptr);
    bool loadScriptFile(const std::filesystem::path& file, std::string* error = nullptr);

    // The game state that the handlers read and write.
    nlohmann::json state() const;
    void setState(nlohmann::json state);
    void patchState(const nlohmann::json& mergePatch);
    void editState(const std::function<void(nlohmann::json&)>& edit);

    // Answers of the game, by method and path like the routes.
    void setHandler(std::string method, std::string path, Handler handler);
    // An answer that reads or writes the world, in one transaction (see above).
    void setWorldHandler(std::string method, std::string path, WorldHandler handler);
    void removeHandler(std::string method, const std::string& path);

    // What the server received, oldest first (at most kMaxRecordedRequests).
    std::vector<RecordedRequest> requests() const;
    std::optional<RecordedRequest> lastRequest() const;
    size_t requestCount() const;  // received since start or the last clear, including forgotten ones
    void clearRequests();
    // Blocks until requestCount() reaches n or the time-out passes; true when it was reached.
    bool waitForRequests(size_t n, std::chrono::milliseconds timeout) const;

    // Requests held by a "hang" route.
    size_t hungCount() const;
    bool waitForHung(size_t n, std::chrono::milliseconds timeout) const;
    void releaseHung();  // every request hung now goes on and answers

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qvtools
