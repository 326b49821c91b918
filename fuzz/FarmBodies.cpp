// The farm requests' bodies on the game server: any bytes are taken or refused, never a crash, and
// a body taken says the same once written back as the client writes it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "gameserver/FarmHandlers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using qvtools::FarmHandlers;
    const std::string body(reinterpret_cast<const char*>(data), size);
    auto action = FarmHandlers::ParseAction(body);
    if (!action) return 0;
    const std::string again = "{\"Index\":[" + std::to_string(action->plot) +
                              "],\"ItemID\":" + std::to_string(action->itemId) + "}";
    auto back = FarmHandlers::ParseAction(again);
    if (!back || back->plot != action->plot || back->itemId != action->itemId) std::abort();
    return 0;
}
