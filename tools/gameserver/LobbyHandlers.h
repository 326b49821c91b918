#pragma once
#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace qvtools {

class LocalGameServer;
class WorldDatabase;
struct RecordedRequest;
struct ScriptedReply;

// The lobby's answers, on the world database, for the role of the "Authorization" token's account
// (an account holds one role; without one the answers refuse as the role answers do):
//   GET "/home/player"  the role's record, its fatigue regenerated on the server's clock
//   GET "/home/bag"     its bag entries
//   GET "/home/pet"     its pets (PetHandlers, with their level-up costs)
//   GET "/home/team"    its three teams of pet UUIDs (-1 an empty place)
//   GET "/home/farm"    its plots
// Role selection's create makes a role's lobby state, in its own transaction, from the starting role
// (content/servers/StartingRole.json, or the state's "startingRole" entry when there is one).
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
    // The state's "startingRole" when it holds one, else the file's; null when there is neither.
    static const nlohmann::json* StartingRole(const nlohmann::json& state,
                                              const std::optional<nlohmann::json>& fileStart);
    // The new role's lobby rows (totals, sizes, bag, pets, teams, plots) from `start`, its fatigue
    // counting from `now`; false when a statement failed or `start` is not a starting role.
    static bool CreateRoleState(WorldDatabase& world, int64_t roleId, const nlohmann::json& start,
                                int64_t now);
    // The role of the request's "Authorization" token's account; none, with the refusal to answer
    // (no session 401, no role 404, a failed look-up 500), otherwise.
    static std::optional<int64_t> RoleOf(const RecordedRequest& req, WorldDatabase& world,
                                         ScriptedReply& refusal);
    static void Install(LocalGameServer& server);
};

}  // namespace qvtools
