// Level texts from a server: the popup split keeps every part, and a reject level that parses is
// a 16-bit number that reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/platform/Log.h"
#include "shell/loop/GameLoop.h"
#include "shell/popups/PopupContentDataSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int quiet = engine::Log::AddSink([](engine::LogLevel, std::string_view) {});
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);

    std::string joined;
    for (const std::string& part : PopupContentDataSystem::SplitLevel(text)) {
        if (part.find(',') != std::string::npos) std::abort();
        joined += part + ",";
    }
    joined.pop_back();
    if (joined != text) std::abort();

    if (auto level = GameLoop::ParseRejectLevel(text)) {
        auto again = GameLoop::ParseRejectLevel(std::to_string(*level));
        if (!again || *again != *level) std::abort();
        if (text.find_first_of("0123456789") == std::string::npos) std::abort();
    }
    return 0;
}
