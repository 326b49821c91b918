// The local game server's script reader: any bytes give a script or an error, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "gameserver/ServerScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto script =
        qvtools::ServerScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (script) {
        for (const auto& route : script->routes) {
            if (route.path.empty() || route.path[0] != '/') __builtin_trap();
            if (route.script.delay.count() < 0 ||
                route.script.delay.count() > qvtools::ServerScript::kMaxDelayMs)
                __builtin_trap();
        }
    } else if (error.empty()) {
        __builtin_trap();
    }
    return 0;
}
