#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gameserver/RouteScript.h"

namespace qvtools {

// The JSON form of a server's script, as a test or the run command writes it:
//   { "state": { ...merged into the game state... },
//     "routes": [ { "method": "GET", "path": "/login/ver", "status": 500, "body": {..} or "text",
//                   "headers": { "Name": "value" }, "delayMs": 100, "fault": "hang" } ] }
// Every key is optional but a route's "path"; "method" defaults to "*". Unknown keys are errors, so a
// misspelt script fails loudly instead of doing nothing.
class ServerScript {
public:
    static constexpr size_t kMaxTextBytes = 4u << 20;
    static constexpr size_t kMaxRoutes = 1000;
    static constexpr long kMaxDelayMs = 60'000;
    static constexpr size_t kMaxDepth = 64;

    struct Route {
        std::string method;
        std::string path;
        RouteScript script;
    };

    static std::optional<ServerScript> Parse(std::string_view text, std::string* error = nullptr);

    nlohmann::json statePatch;  // null when the script sets no state
    std::vector<Route> routes;
};

}  // namespace qvtools
