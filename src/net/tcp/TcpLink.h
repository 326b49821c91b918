#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Log.h"
#include "net/tcp/BundleCommand.h"

// One open connection: the socket, its listener thread and the reply queue between them. The
// listener blocks in its reads (no polling) and only queues; the owner's thread takes the replies,
// writes frames and closes. The listener's log lines wait in the link too, and the owner writes
// them out (FlushLog), so no log sink runs on the listener's thread. Closing shuts the socket down, which
// ends a pending read.
class TcpLink {
public:
    // The listener stops reading while this many replies wait.
    TcpLink(int fd, std::size_t maxQueued, std::function<std::string(uint16_t)> codeName);
    ~TcpLink();
    TcpLink(const TcpLink&) = delete;
    TcpLink& operator=(const TcpLink&) = delete;

    void Close();
    // Writes the whole frame; false with the reason on a failure or after kWriteTimeoutMs.
    bool Send(std::span<const uint8_t> bytes, int timeoutMs, std::string* error);
    // Whether the socket would take bytes now.
    bool CanWrite() const;
    // Takes up to max queued replies, oldest first.
    std::vector<BundleCommand> Take(std::size_t max);
    // The listener has ended (the peer closed, a read failed, a frame broke) and its replies are taken.
    bool Ended();
    // Writes out the listener's log lines, oldest first.
    void FlushLog();
    // Blocks up to maxWaitNs of wall time until a reply is queued or the listener has ended.
    void WaitForActivity(int64_t maxWaitNs);
    // The listener ended on an I/O failure or a closed stream rather than on Close().
    bool Lost() const { return lost_.load(); }
    // Listener threads of every link that have not yet returned.
    static std::size_t LiveListeners() { return liveListeners_.load(); }

private:
    void ListenLoop();
    // Reads exactly n bytes; false when the stream ended or failed (logged). onShort runs after a
    // first read that returned fewer.
    bool ReadExact(uint8_t* out, std::size_t n, const std::function<void(std::size_t got)>& onPiece);
    void Push(BundleCommand command);
    void Note(engine::LogLevel level, std::string line);

    // Lines beyond this wait nowhere; their number is logged instead.
    static constexpr std::size_t kMaxPendingLines = 1024;

    int fd_;
    std::size_t maxQueued_;
    std::function<std::string(uint16_t)> codeName_;
    std::mutex mutex_;
    std::condition_variable roomFreed_;
    std::condition_variable arrived_;
    std::deque<BundleCommand> queue_;
    std::vector<std::pair<engine::LogLevel, std::string>> lines_;
    std::size_t droppedLines_ = 0;
    bool closing_ = false;
    std::atomic<bool> ended_{false};
    std::atomic<bool> lost_{false};
    std::thread listener_;
    static inline std::atomic<std::size_t> liveListeners_{0};
};
