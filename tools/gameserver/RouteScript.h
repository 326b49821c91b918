#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "gameserver/ScriptedReply.h"

namespace qvtools {

// What a scripted path does besides (or instead of) its normal answer.
enum class RouteFault {
    None,     // answer normally (the scripted reply, else the handler)
    Hang,     // hold the reply until the test releases it or the server stops
    Drop,     // close the connection without any reply
    Garbage,  // answer bytes that are not JSON (the scripted status, else 200)
    Lose,     // carry the request out, then close the connection without its reply (lost on the way)
};

const char* RouteFaultName(RouteFault fault);
std::optional<RouteFault> ParseRouteFault(std::string_view name);

// The script of one method and path. The delay runs first, then the fault.
struct RouteScript {
    std::optional<ScriptedReply> reply;  // replaces the built-in answer
    std::chrono::milliseconds delay{0};
    RouteFault fault = RouteFault::None;
};

}  // namespace qvtools
