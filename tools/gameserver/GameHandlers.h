#pragma once
#include <nlohmann/json.hpp>

namespace qvtools {

class LocalGameServer;

// The game's own answers. All game state lives in one JSON document that the handlers read and write:
//   "version": { "latest": "1.0.0", "minimum": "1.0.0", "time": "..." }
//       "login/ver" compares the client's "x-ver" with them: older than "latest" is an optional
//       update, older than "minimum" too a forced one. An empty "latest" means every client is current.
//   "token": "" (a scripted login token; while it is set, logout wants it or a world session's token
//       as "Authorization")
//   "annc", "world": see LoginHandlers
// A new answer is one function here that Install registers; answers on the world database go in a
// file of their area (LoginHandlers, ...) with its own Install, called from here.
class GameHandlers {
public:
    static constexpr size_t kMaxVersionBytes = 64;
    static constexpr size_t kMaxVersionParts = 8;

    static nlohmann::json DefaultState();
    static void Install(LocalGameServer& server);

    // The "version" entry of the state: clients older than `latest` are offered an update, clients
    // older than `minimum` must update.
    static nlohmann::json VersionState(const std::string& latest, const std::string& minimum);
};

}  // namespace qvtools
