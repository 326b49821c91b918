#pragma once
#include <functional>
#include <map>
#include <mutex>

// The TCP client's connection-changed event: handlers may subscribe and unsubscribe from any
// thread; Fire runs a copy of the list, so a handler may change it.
class ConnectionChangedEvent {
public:
    int Subscribe(std::function<void()> handler);
    void Unsubscribe(int id);
    void Fire();
    void Clear();

private:
    std::mutex mutex_;
    std::map<int, std::function<void()>> handlers_;
    int next_ = 1;
};
