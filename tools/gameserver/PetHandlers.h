#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace qvtools {

class LocalGameServer;
class WorldDatabase;

// The pet bag's changes, on the world database, for the role of the "Authorization" token's account
// (refused as the lobby answers refuse):
//   PUT "/home/team/<team>/<slot>/<uuid>"  puts an owned pet into a slot of a team (0-2, 0-3); -1 or
//                                          the slot's own pet empties it; a pet that stands in another
//                                          slot of the team takes that slot's place in exchange
//   PUT "/home/level/<uuid>"               raises an owned pet below the top level one level, for the
//                                          fragments and coins its level costs
// The costs and what a level adds come from content/servers/PetLevelUp.json, read once at start.
// A refusal is an error record and changes nothing.
class PetHandlers {
public:
    static constexpr size_t kMaxContentBytes = 64 * 1024;
    static constexpr size_t kMaxNumberDigits = 10;  // a team, slot or UUID in a path
    static constexpr int kTeamCount = 3;
    static constexpr int kTeamPlaces = 4;
    static constexpr int64_t kMaxLevelCap = 1000;

    struct LevelCost {
        int64_t fragments = 0;
        int64_t coins = 0;
        int64_t hp = 0;
        int64_t atk = 0;
        int64_t speed = 0;
    };
    struct LevelTable {
        int64_t maxLevel = 20;
        std::map<int64_t, LevelCost> levels;  // by the level a pet rises from
    };

    static std::filesystem::path LevelTableFile();
    // The table as the file gives it; none (with the reason) when it is missing or malformed.
    static std::optional<LevelTable> LoadLevelTable(const std::filesystem::path& file,
                                                    std::string* error = nullptr);
    // A decimal integer of a path part ("-1" allowed when negative is); none otherwise.
    static std::optional<int64_t> ParseNumber(std::string_view text, bool negative);

    static void Install(LocalGameServer& server);
};

}  // namespace qvtools
