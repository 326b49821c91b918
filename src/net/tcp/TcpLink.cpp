/*
 * Runs one open connection with two threads. The listener reads a frame, deciphers its body and
 * queues the command; the owner takes commands, sends frames and flushes the log lines. One mutex
 * guards the queue, the pending lines and the closing flag. A full queue blocks the listener,
 * which leaves further bytes in the socket and so slows the peer down. The listener announces its
 * end through ended_, after which nothing more is queued.
 */
#include "net/tcp/TcpLink.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/platform/Log.h"
#include "net/tcp/TCPconnection.h"
#include "wire/cipher/PacketTool.h"

using engine::Log;

// The listener starts here and tests TCPconnection::Status before its first read, so Status must
// already differ from Disconnect or the thread ends at once. codeName is called on the listener's
// thread.
TcpLink::TcpLink(int fd, std::size_t maxQueued, std::function<std::string(uint16_t)> codeName)
    : fd_(fd), maxQueued_(maxQueued), codeName_(std::move(codeName)) {
    liveListeners_.fetch_add(1);
    listener_ = std::thread([this] {
        ListenLoop();
        liveListeners_.fetch_sub(1);
    });
}

// The descriptor is closed only after the join, so the listener can't read from a number the
// system has reused.
TcpLink::~TcpLink() {
    Close();
    ::close(fd_);
}

void TcpLink::Close() {
    {
        std::lock_guard lock(mutex_);
        if (closing_) return;
        // Set before the shutdown, so that the read it interrupts counts as a wanted close and not
        // as a lost connection. The notification below frees a listener waiting in Push for room.
        closing_ = true;
    }
    roomFreed_.notify_all();
    ::shutdown(fd_, SHUT_RDWR);
    if (listener_.joinable()) listener_.join();
}

// The time-out applies afresh to each wait for room, so a slow peer that keeps taking bytes
// doesn't fail, and a long frame may take longer than timeoutMs in total. After a false return
// part of the frame may already be out, so sending it again on this stream would break the
// framing.
bool TcpLink::Send(std::span<const uint8_t> bytes, int timeoutMs, std::string* error) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        pollfd out{fd_, POLLOUT, 0};
        int ready = ::poll(&out, 1, timeoutMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) {
            if (error)
                *error = ready == 0 ? "the peer took nothing for " + std::to_string(timeoutMs) + " ms"
                                    : std::string(std::strerror(errno));
            return false;
        }
        // MSG_DONTWAIT makes just this call non-blocking on a socket the listener reads with
        // blocking calls. MSG_NOSIGNAL turns a write to a closed peer into an error instead of a
        // SIGPIPE.
        ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
            if (error) *error = std::strerror(errno);
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

bool TcpLink::CanWrite() const {
    if (ended_.load()) return false;
    pollfd out{fd_, POLLOUT, 0};
    return ::poll(&out, 1, 0) == 1 && (out.revents & POLLOUT) && !(out.revents & (POLLERR | POLLHUP));
}

std::vector<BundleCommand> TcpLink::Take(std::size_t max) {
    std::vector<BundleCommand> out;
    {
        std::lock_guard lock(mutex_);
        while (!queue_.empty() && out.size() < max) {
            out.push_back(std::move(queue_.front()));
            queue_.pop_front();
        }
    }
    if (!out.empty()) roomFreed_.notify_all();
    return out;
}

// The flag is read before the queue: once it is set the listener adds nothing, so an empty queue
// is final.
bool TcpLink::Ended() {
    if (!ended_.load()) return false;
    std::lock_guard lock(mutex_);
    return queue_.empty();
}

void TcpLink::Push(BundleCommand command) {
    std::unique_lock lock(mutex_);
    roomFreed_.wait(lock, [this] { return closing_ || queue_.size() < maxQueued_; });
    // A command still waiting for room when the link closes is dropped.
    if (closing_) return;
    queue_.push_back(std::move(command));
    arrived_.notify_all();
}

void TcpLink::Note(engine::LogLevel level, std::string line) {
    std::lock_guard lock(mutex_);
    if (lines_.size() < kMaxPendingLines)
        lines_.emplace_back(level, std::move(line));
    else
        ++droppedLines_;
}

void TcpLink::FlushLog() {
    std::vector<std::pair<engine::LogLevel, std::string>> lines;
    std::size_t dropped = 0;
    {
        std::lock_guard lock(mutex_);
        // Swapping the lines out lets the log sinks run without the mutex, so slow logging doesn't
        // hold up the listener.
        lines.swap(lines_);
        dropped = std::exchange(droppedLines_, 0);
    }
    for (auto& [level, line] : lines) Log::Write(level, line);
    if (dropped > 0) Log::Warning("TcpLink: " + std::to_string(dropped) + " listener log lines were dropped");
}

void TcpLink::WaitForActivity(int64_t maxWaitNs) {
    std::unique_lock lock(mutex_);
    arrived_.wait_for(lock, std::chrono::nanoseconds(maxWaitNs),
                      [this] { return !queue_.empty() || ended_.load() || closing_; });
}

// With n = 0 it returns true without touching the socket, as for a frame that has no body.
bool TcpLink::ReadExact(uint8_t* out, std::size_t n, const std::function<void(std::size_t)>& onPiece) {
    std::size_t got = 0;
    bool first = true;
    while (got < n) {
        ssize_t r = ::recv(fd_, out + got, n - got, 0);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) {
            bool closing;
            {
                std::lock_guard lock(mutex_);
                closing = closing_;
            }
            if (!closing) {
                lost_.store(true);
                Note(engine::LogLevel::Error,
                     std::string("IOException : ") +
                         (r == 0 ? "the server closed the stream" : std::strerror(errno)));
            }
            return false;
        }
        got += static_cast<std::size_t>(r);
        // A read that completes in one piece reports nothing. If 10 bytes arrive as 4 and 6,
        // onPiece gets 4 and then 6.
        if (!first || got < n) onPiece(static_cast<std::size_t>(r));
        first = false;
    }
    return true;
}

void TcpLink::ListenLoop() {
    Tanglow::Net::PacketTool cipher;  // one per thread
    std::vector<uint8_t> body;
    std::vector<uint8_t> plain;
    // Status is tested only between frames; a listener blocked in a read is woken by Close.
    while (TCPconnection::Status.load() != TCPconnection::ConnectStatus::Disconnect) {
        uint8_t header[Tanglow::Net::PacketTool::HeaderSize];
        bool shortHeader = false;
        if (!ReadExact(header, sizeof header, [&](std::size_t) {
                if (!shortHeader) Note(engine::LogLevel::Error, "封包數量異常");
                shortHeader = true;
            }))
            break;
        // Both header fields are little-endian, and the length counts the header itself: bytes 2C
        // 01 give 300, of which the header's size is taken off to get the body.
        const std::size_t length = header[0] | (header[1] << 8);
        const uint16_t code = static_cast<uint16_t>(header[2] | (header[3] << 8));
        if (length < sizeof header) {
            // Nothing after it can be trusted to start a frame.
            lost_.store(true);
            Note(engine::LogLevel::Error, "TcpLink: frame length " + std::to_string(length) +
                                              " is below the header's; the connection ends");
            break;
        }
        const std::size_t bodyLength = length - sizeof header;
        body.resize(bodyLength);
        std::size_t readSoFar = 0;
        bool warned = false;
        if (!ReadExact(body.data(), bodyLength, [&](std::size_t piece) {
                if (!warned) {
                    Note(engine::LogLevel::Warning, "CODE:" + codeName_(code));
                    warned = true;
                    readSoFar = piece;
                    return;
                }
                // Logs the bytes missing before this piece, the body length, the bytes read with
                // it and its size: for 4 and then 6 of 10 bytes, "6 10 10 6".
                Note(engine::LogLevel::Warning,
                     std::to_string(bodyLength - readSoFar) + " " + std::to_string(bodyLength) + " " +
                         std::to_string(readSoFar + piece) + " " + std::to_string(piece));
                readSoFar += piece;
            }))
            break;

        BundleCommand command;
        command.code = static_cast<Tanglow::Common::Code>(code);
        if (code == Tanglow::Net::PacketTool::PlainCode) {
            command.data = body;
        } else {
            std::size_t plainLength = 0;
            std::string error;
            // A body that does not decipher is queued with no data: the framing is intact, so the
            // link goes on, and the dispatcher logs the reply it cannot read.
            if (cipher.Decode(body, plain, &plainLength, &error))
                command.data.emplace(plain.begin(), plain.begin() + static_cast<std::ptrdiff_t>(plainLength));
            else
                Note(engine::LogLevel::Error,
                     "TcpLink: the body of " + codeName_(code) + " did not decipher: " + error);
        }
        Note(engine::LogLevel::Info, "Respone: " + codeName_(code));
        Push(std::move(command));
    }
    {
        // Taken so that a thread in WaitForActivity can't check the flag just before it changes
        // and then miss the wake-up.
        std::lock_guard lock(mutex_);
        ended_.store(true);
    }
    arrived_.notify_all();
}
