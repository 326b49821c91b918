#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "gameserver/PasswordHash.h"

namespace qvtools {

class WorldDatabase;

// The game server's TCP channel on a loopback address (127.0.0.1 unless told): the same frames as the client
// (16-bit little-endian total length and code, then the body: MessagePack enciphered with AES-256-ECB under
// the SHA-256 digest of the pass phrase; code 1000 travels plain). It answers the client's requests from its
// state, or from its owner's world (Options::world), checks the login and the token as a real server does,
// records every frame it received, and can answer a request code with a fault.
//
// start() and stop() belong to the owner's thread; every other member may be called from any
// thread. Each connection has a reader thread; a connection that would exceed kMaxConnections is
// closed at once.
class TcpGameChannel {
public:
    static constexpr std::size_t kMaxConnections = 16;
    static constexpr std::size_t kMaxRecordedFrames = 4096;  // the oldest go first
    static constexpr int kListenBacklog = 16;
    // Pieces of a split reply are this far apart, so the client reads them one by one.
    static constexpr std::chrono::milliseconds kSplitPause{30};

    enum class Fault {
        None,
        Close,      // the connection is closed instead of answering
        BadLength,  // a header announcing a length below the header's own
        BadCipher,  // the body enciphered under another key
        Silence,    // the request is recorded and never answered
        Split,      // the reply in three pieces, kSplitPause apart
        Merge,      // the reply twice in one write
    };

    // Runs `answer` holding the owner's lock, on its game state and its world, in one transaction
    // that is kept when `answer` returns true; false (answer not run) when the world is not open.
    using WorldAccess =
        std::function<bool(const std::function<bool(nlohmann::json& state, WorldDatabase& world)>& answer)>;

    struct Options {
        int port = 0;                    // 0: any free port
        std::string host = "127.0.0.1";  // a loopback address to listen on
        std::string passphrase;          // empty: QV_PACKET_PASSPHRASE, else "Password" of the content file
                                         // net/PacketTool.json
        // Given: logins, registrations, reconnections, logouts and every token check use the
        // world's accounts and sessions, and the scripted parts ("version", "replies") are the
        // owner's state's "tcp" entry; the channel's own state is then not read.
        WorldAccess world;
        int passwordIterations = PasswordHash::kDefaultIterations;  // accounts registered here
    };

    struct Received {
        uint16_t code = 0;
        bool deciphered = false;
        nlohmann::json body;  // the decoded record; null when it did not decipher or decode
    };

    // One reply frame to send.
    struct Reply {
        uint16_t code = 0;
        nlohmann::json body = nlohmann::json::object();
    };

    TcpGameChannel();
    explicit TcpGameChannel(Options options);
    ~TcpGameChannel();  // stops
    TcpGameChannel(const TcpGameChannel&) = delete;
    TcpGameChannel& operator=(const TcpGameChannel&) = delete;

    bool start(std::string* error = nullptr);
    void stop();
    int port() const;  // -1 before start

    // The state the answers come from (see the README's TCP section).
    nlohmann::json state() const;
    void setState(nlohmann::json state);
    void editState(const std::function<void(nlohmann::json&)>& edit);

    // The answer to every later request of that code takes this fault.
    void setFault(uint16_t requestCode, Fault fault);
    void clearFaults();

    // Sends frames to every open connection now, in one write, the fault applied to each.
    bool push(const std::vector<Reply>& replies, Fault fault = Fault::None);
    // Sends these bytes as they are to every open connection, in one write.
    bool pushRaw(std::span<const uint8_t> bytes);
    // Closes every open connection.
    void closeConnections();

    std::size_t connectionCount() const;
    std::size_t acceptedCount() const;  // since start
    bool waitForConnections(std::size_t accepted, std::chrono::milliseconds timeout) const;
    // Until at most that many connections are open.
    bool waitForOpenConnections(std::size_t atMost, std::chrono::milliseconds timeout) const;

    std::vector<Received> received() const;
    std::size_t receivedCount() const;  // since start, forgotten ones included
    bool waitForReceived(std::size_t n, std::chrono::milliseconds timeout) const;

    // The frame for a reply as this channel sends it (plain MessagePack for code 1000).
    std::vector<uint8_t> frame(const Reply& reply, Fault fault = Fault::None) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qvtools
