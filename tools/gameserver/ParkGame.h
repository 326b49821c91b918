#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <span>
#include <string>

#include "gameserver/ScriptedReply.h"

namespace qvtools {

class LocalGameServer;
class WorldDatabase;

// What the park's prize games share: the prize table (the state's entry when it holds one, else the
// content file's), the draw's random source, the "park_wins" log and the routes served for a role.
// One instance a game, shared by its routes; the server calls them one at a time.
class ParkGame {
public:
    using Validator = bool (*)(const nlohmann::json&);
    using Answer = ScriptedReply (*)(const nlohmann::json& state, WorldDatabase& world, int64_t role,
                                     ParkGame& game);
    struct Route {
        const char* method;
        const char* path;
        Answer answer;
    };

    // stateKey names the state's table entry; valid judges it and the file's.
    ParkGame(const char* stateKey, Validator valid);

    // The state's table when it holds one (none when that is malformed), else the file's.
    const nlohmann::json* Table(const nlohmann::json& state) const;
    std::optional<nlohmann::json> fileTable;

    // The next raw draw. Seeded from the state's "randomSeed" when it holds one (each new value
    // reseeds), else from the system.
    uint64_t Next(const nlohmann::json& state);

    // A content file of at most maxBytes bytes that valid accepts; none (and why in error) otherwise.
    static std::optional<nlohmann::json> LoadTable(const std::string& file, size_t maxBytes, Validator valid,
                                                   std::string* error);

    // The role's last `limit` wins of game, oldest first, each {idKey, "item_type", "count", "time"};
    // none when the log cannot be read.
    static std::optional<nlohmann::ordered_json> RecentWins(WorldDatabase& world, int64_t role,
                                                            const char* game, size_t limit,
                                                            const char* idKey);
    static bool LogWin(WorldDatabase& world, int64_t role, const char* game, int64_t id,
                       const std::string& type, int64_t count, const std::string& time);
    // {"coin", "gCoin"} of the role; none when not read.
    static std::optional<nlohmann::ordered_json> Balance(WorldDatabase& world, int64_t role);

    // Serves each route for the role of the request's "Authorization" token (refused as the lobby
    // answers refuse).
    static void Serve(LocalGameServer& server, const std::shared_ptr<ParkGame>& game,
                      std::span<const Route> routes);

private:
    const char* stateKey_;
    Validator valid_;
    std::mt19937_64 random_{std::random_device{}()};
    std::optional<int64_t> seededWith_;
};

}  // namespace qvtools
