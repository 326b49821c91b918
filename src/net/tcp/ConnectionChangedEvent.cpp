/*
 * Keeps handlers in a map under rising ids, so Fire runs them in subscription order, outside the
 * lock.
 */
#include "net/tcp/ConnectionChangedEvent.h"

#include <vector>

int ConnectionChangedEvent::Subscribe(std::function<void()> handler) {
    std::lock_guard lock(mutex_);
    const int id = next_++;
    handlers_.emplace(id, std::move(handler));
    return id;
}

void ConnectionChangedEvent::Unsubscribe(int id) {
    std::lock_guard lock(mutex_);
    handlers_.erase(id);
}

void ConnectionChangedEvent::Clear() {
    std::lock_guard lock(mutex_);
    handlers_.clear();
}

void ConnectionChangedEvent::Fire() {
    // A copy, so a handler may subscribe or unsubscribe.
    std::vector<std::function<void()>> handlers;
    {
        std::lock_guard lock(mutex_);
        for (auto& [id, handler] : handlers_) handlers.push_back(handler);
    }
    // A handler unsubscribed during this loop still runs this time, because the copy already holds
    // it.
    for (auto& handler : handlers) handler();
}
