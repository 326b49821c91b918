#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Log.h"

namespace qvtest {

// Collects log lines while it lives.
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

    const std::vector<Line>& lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    bool Contains(engine::LogLevel level, std::string_view fragment) const;
    int Count(std::string_view fragment) const;
    void Clear() { lines_.clear(); }
    std::string Dump() const;

private:
    int sink_;
    std::vector<Line> lines_;
};

}  // namespace qvtest
