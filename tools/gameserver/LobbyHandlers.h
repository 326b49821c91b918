#pragma once
#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace qvtools {

class LocalGameServer;
class WorldDatabase;

// The lobby's answers, on the world database, for the role of the "Authorization" token's account
// (an account holds one role):
//   GET "/home/player"  the role's record, its fatigue regenerated on the server's clock
//   GET "/home/bag"     its bag entries
//   GET "/home/pet"     its pets
//   GET "/home/team"    its three teams of pet UUIDs (-1 an empty place)
//   GET "/home/farm"    its plots
// A role seen for the first time starts with the content's starting role (content/servers/
// StartingRole.json, or the state's "startingRole" entry when there is one).
class LobbyHandlers {
public:
    static constexpr size_t kMaxStartingRoleBytes = 64 * 1024;
    static constexpr size_t kMaxStartingEntries = 200;  // bag entries, pets, teams
    static constexpr int kTeamCount = 3;
    static constexpr int kTeamPlaces = 4;
    static constexpr int kMaxFarmPlots = 100;

    static std::filesystem::path StartingRoleFile();
    // The starting role as the file gives it; none (with the reason) when it is missing or malformed.
    static std::optional<nlohmann::json> LoadStartingRole(const std::filesystem::path& file,
                                                          std::string* error = nullptr);
    // Makes the account's role from `start` when it has none; false when a statement failed or
    // `start` is not a starting role.
    static bool EnsureRole(WorldDatabase& world, int64_t accountId, const nlohmann::json& start, int64_t now);
    static void Install(LocalGameServer& server);
};

}  // namespace qvtools
