#include "support/LogCapture.h"

namespace qvtest {

LogCapture::LogCapture() {
    sink_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
        std::lock_guard lock(mutex_);
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() { engine::Log::RemoveSink(sink_); }

std::vector<LogCapture::Line> LogCapture::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

bool LogCapture::Contains(engine::LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    for (auto& l : lines_) {
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

int LogCapture::Count(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (auto& l : lines_) {
        if (l.text.find(fragment) != std::string::npos) ++n;
    }
    return n;
}

std::string LogCapture::Dump() const {
    std::lock_guard lock(mutex_);
    std::string out;
    for (auto& l : lines_) out += std::string(engine::Log::LevelName(l.level)) + ": " + l.text + "\n";
    return out;
}

}  // namespace qvtest
