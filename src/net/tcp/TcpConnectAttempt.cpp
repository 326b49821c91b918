/*
 * Makes a single non-blocking TCP connect on a worker thread started by the constructor, while the
 * owner polls, waits or cancels. The worker reports through the atomic outcome: the error text and
 * the socket are written first and the outcome last, so the owner may read them once Done() is
 * true. A pipe carries the cancel request into the worker's poll. A connected socket belongs to
 * this object until TakeSocket hands it over.
 */
#include "net/tcp/TcpConnectAttempt.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

TcpConnectAttempt::TcpConnectAttempt(std::string host, int port, int timeoutMs)
    : host_(std::move(host)), port_(port) {
    // Without the pipe no worker starts; the outcome is final at once, and Wait finds nothing to
    // join.
    if (pipe2(cancel_, O_CLOEXEC | O_NONBLOCK) != 0) {
        error_ = std::string("no wake pipe: ") + std::strerror(errno);
        outcome_.store(Outcome::Error, std::memory_order_release);
        return;
    }
    liveWorkers_.fetch_add(1);
    worker_ = std::thread([this, timeoutMs] {
        Run(timeoutMs);
        liveWorkers_.fetch_sub(1);
    });
}

// The join comes before the closes because the worker polls the pipe and may still store a socket
// in fd_.
TcpConnectAttempt::~TcpConnectAttempt() {
    Cancel();
    Wait();
    if (fd_ >= 0) ::close(fd_);
    for (int end : cancel_)
        if (end >= 0) ::close(end);
}

void TcpConnectAttempt::Wait() {
    if (worker_.joinable()) worker_.join();
}

void TcpConnectAttempt::WaitFor(int64_t maxWaitNs) {
    std::unique_lock lock(mutex_);
    finished_.wait_for(lock, std::chrono::nanoseconds(maxWaitNs), [this] { return Done(); });
}

// The byte is never read back, so a cancel sent before the worker reaches its poll still ends that
// poll.
void TcpConnectAttempt::Cancel() {
    if (cancel_[1] < 0) return;
    const char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(cancel_[1], &byte, 1);
}

int TcpConnectAttempt::TakeSocket() {
    if (outcome() != Outcome::Connected) return -1;
    int fd = fd_;
    fd_ = -1;
    return fd;
}

void TcpConnectAttempt::Run(int timeoutMs) {
    auto finish = [this](Outcome outcome, std::string why) {
        error_ = std::move(why);
        {
            // Storing under the mutex keeps WaitFor from testing the outcome, missing this change
            // and then sleeping through the notification.
            std::lock_guard lock(mutex_);
            outcome_.store(outcome, std::memory_order_release);
        }
        finished_.notify_all();
    };
    sockaddr_in address{};
    address.sin_family = AF_INET;
    if (port_ <= 0 || port_ > 65535)
        return finish(Outcome::Error, "port " + std::to_string(port_) + " out of range");
    address.sin_port = htons(static_cast<uint16_t>(port_));
    if (inet_pton(AF_INET, host_.c_str(), &address.sin_addr) != 1)
        return finish(Outcome::Error, "\"" + host_ + "\" is not a numeric IPv4 address");

    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return finish(Outcome::Error, std::string("socket: ") + std::strerror(errno));
    int rc = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    if (rc != 0 && errno != EINPROGRESS) {
        // Saved first, since close may overwrite errno.
        int err = errno;
        ::close(fd);
        return finish(err == ECONNREFUSED ? Outcome::Refused : Outcome::Error, std::strerror(err));
    }
    if (rc != 0) {
        pollfd fds[2] = {{fd, POLLOUT, 0}, {cancel_[0], POLLIN, 0}};
        int ready;
        do ready = ::poll(fds, 2, timeoutMs);
        while (ready < 0 && errno == EINTR);
        // A cancel wins even when the connect completed in the same poll.
        if (ready <= 0 || (fds[1].revents & POLLIN)) {
            ::close(fd);
            return finish(Outcome::TimedOut, ready == 0 ? "timed out" : "cancelled");
        }
        // Writable means only that the connect has finished; SO_ERROR tells whether it succeeded.
        int err = 0;
        socklen_t len = sizeof err;
        ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
        if (err != 0) {
            ::close(fd);
            return finish(err == ECONNREFUSED || err == ETIMEDOUT ? Outcome::Refused : Outcome::Error,
                          std::strerror(err));
        }
    }
    // The listener reads with blocking calls.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    fd_ = fd;
    finish(Outcome::Connected, {});
}
