#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

// One connect to a numeric IPv4 address on a worker thread, so no caller has to block on it.
// Cancelling (or destroying) wakes the worker at once; the socket of a connect nobody took is closed.
class TcpConnectAttempt {
public:
    enum class Outcome { Pending, Connected, TimedOut, Refused, Error };

    TcpConnectAttempt(std::string host, int port, int timeoutMs);
    ~TcpConnectAttempt();
    TcpConnectAttempt(const TcpConnectAttempt&) = delete;
    TcpConnectAttempt& operator=(const TcpConnectAttempt&) = delete;

    bool Done() const { return outcome_.load(std::memory_order_acquire) != Outcome::Pending; }
    // Blocks until the worker has ended.
    void Wait();
    void Cancel();
    // Blocks up to maxWaitNs of wall time for the outcome.
    void WaitFor(int64_t maxWaitNs);
    Outcome outcome() const { return outcome_.load(std::memory_order_acquire); }
    // Once done: why it did not connect.
    const std::string& error() const { return error_; }
    // Once connected: the socket, handed over once (-1 after that).
    int TakeSocket();
    // Workers of every attempt that have not yet returned.
    static std::size_t LiveWorkers() { return liveWorkers_.load(); }

private:
    void Run(int timeoutMs);

    std::string host_;
    int port_;
    int cancel_[2] = {-1, -1};
    int fd_ = -1;
    std::string error_;
    std::atomic<Outcome> outcome_{Outcome::Pending};
    std::mutex mutex_;
    std::condition_variable finished_;
    std::thread worker_;
    static inline std::atomic<std::size_t> liveWorkers_{0};
};
