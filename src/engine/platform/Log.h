#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The process log. Lines go to every sink; with no sink added they go to stderr.
// Rich-text colour tags in a line pass through unchanged.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    static void Write(LogLevel level, std::string_view line);

    // Returns an id for RemoveSink. While any sink is present, stderr gets nothing.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    static const char* LevelName(LogLevel level);
};

}  // namespace engine
