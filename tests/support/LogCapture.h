#pragma once
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Log.h"

namespace qvtest {

// Collects log lines while it lives. Lines may come from any thread (a server's worker, the
// client's network thread), so the list is guarded and read as a copy.
class LogCapture {
public:
    struct Line {
        engine::LogLevel level;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> lines() const;
    bool Contains(std::string_view fragment) const;
    bool Contains(engine::LogLevel level, std::string_view fragment) const;
    int Count(std::string_view fragment) const;
    void Clear();
    std::string Dump() const;

private:
    int sink_;
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
};

}  // namespace qvtest
