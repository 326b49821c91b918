/*
 * Every line ends up in Write, which takes a copy of the sink list under a mutex and then calls
 * the copied sinks. Adding and removing a sink take the same mutex, so the list cannot change
 * during the copy. The stderr fallback prints while the mutex is still held.
 */
#include "engine/platform/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct SinkEntry {
    int id;
    Log::Sink sink;
};

// The TCP listener thread may log, so the sink list is guarded.
std::mutex& SinkMutex() {
    // Built on first use, so a line logged during another file's static initialisation still finds
    // a ready mutex.
    static std::mutex m;
    return m;
}

std::vector<SinkEntry>& Sinks() {
    static std::vector<SinkEntry> sinks;
    return sinks;
}

int g_nextId = 1;

}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

void Log::Write(LogLevel level, std::string_view line) {
    std::vector<SinkEntry> copy;
    {
        std::lock_guard lock(SinkMutex());
        if (Sinks().empty()) {
            // A string_view need not end in a null byte, so its length is passed as the precision.
            std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(line.size()), line.data());
            return;
        }
        // A sink removed after this copy still receives the current line.
        copy = Sinks();
    }
    // Sinks run outside the lock so a sink may log or remove itself.
    for (auto& entry : copy) entry.sink(level, line);
}

int Log::AddSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    int id = g_nextId++;
    Sinks().push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(SinkMutex());
    auto& sinks = Sinks();
    for (auto it = sinks.begin(); it != sinks.end(); ++it) {
        if (it->id == id) {
            sinks.erase(it);
            return;
        }
    }
}

}  // namespace engine
