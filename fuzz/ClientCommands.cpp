// The client's command lines as a person or a script sends them: any bytes split into lines, each
// read as a command, nothing, or a refusal with a reason, and read the same way twice.
#include "app/ClientCommands.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/ConsoleInput.h"
#include "engine/platform/Log.h"

namespace {

void Check(const std::string& line) {
    ClientCommands::Parsed a = ClientCommands::Parse(line);
    if (a.command && !a.error.empty()) std::abort();
    ClientCommands::Parsed b = ClientCommands::Parse(line);
    if (static_cast<bool>(a.command) != static_cast<bool>(b.command) || a.error != b.error) std::abort();
    if (a.command && (a.command->kind != b.command->kind || a.command->path != b.command->path ||
                      a.command->text != b.command->text))
        std::abort();
    if (a.command && a.command->kind == ClientCommands::Command::Kind::WaitSeconds &&
        !(a.command->seconds >= 0 && a.command->seconds <= ClientCommands::kMaxWaitSeconds))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int quiet = engine::Log::AddSink([](engine::LogLevel, std::string_view) {});
    (void)quiet;
    // Through the line reader, as standard input would deliver them (a pipe holds 64 KiB).
    if (size > 60000) return 0;
    int fds[2];
    if (pipe(fds) != 0) return 0;
    if (size > 0 && write(fds[1], data, size) != static_cast<ssize_t>(size)) std::abort();
    close(fds[1]);
    ConsoleInput in(fds[0], ClientCommands::kMaxLineBytes);
    size_t bytes = 0;
    while (!in.atEnd()) {
        for (const std::string& line : in.Poll()) {
            if (line.size() > ClientCommands::kMaxLineBytes) std::abort();
            bytes += line.size();
            Check(line);
        }
    }
    close(fds[0]);
    if (bytes > size) std::abort();
    // And the whole input as one line, whatever its size.
    Check(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
