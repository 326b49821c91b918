#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace qvtools {

class LocalGameServer;
class WorldDatabase;

// A level's battle, on the world database, for the role of the "Authorization" token's account
// (refused as the lobby answers refuse). A level is first registered for the role with a team
// (Register: what the combat pages' start request does); then
//   GET  "/home/episode"   the registered level's episode: its waves from the level data, the team's pets
//   POST "/home/episode"   the battle's end state, taken once; it must match the episode and be over
//   PUT  "/home/chapter"   {"Type": "2" | "4"}: settles the level once. "2" (a won battle, or a
//                          story-only level) grants stars, experience, rewards and coins, levels the
//                          role up (fatigue refilled, level-up rewards) and unlocks the next level; "4"
//                          (a lost battle) grants nothing.
// Levels come from content/servers/Episodes.json (read once at start), or the state's "episodes"
// entry in the same shape.
class EpisodeHandlers {
public:
    static constexpr size_t kMaxContentBytes = 512 * 1024;
    static constexpr size_t kMaxLevels = 400;
    static constexpr size_t kMaxWaves = 10;
    static constexpr size_t kMaxEnemiesPerWave = 4;
    static constexpr size_t kMaxPets = 4;  // the team's places
    static constexpr size_t kMaxRewards = 20;
    static constexpr size_t kMaxTextBytes = 64;
    static constexpr int64_t kMaxStat = 1'000'000;
    static constexpr int64_t kMaxRewardCount = 100'000;
    static constexpr int64_t kMaxHolding = INT32_MAX;  // the client reads counts as 32-bit
    static constexpr int64_t kMaxRoleLevel = 999;
    static constexpr int64_t kCoinItemId = 1048;
    static constexpr int64_t kGoldCoinItemId = 1047;

    // Where a registered level stands.
    enum class Stage : int64_t { Registered = 0, Fetched = 1, Ended = 2, Settled = 3 };

    static std::filesystem::path ContentFile();
    // The file as it is when valid; none (with the reason) when missing, too large or malformed.
    static std::optional<nlohmann::json> LoadContent(const std::filesystem::path& file,
                                                     std::string* error = nullptr);
    static bool ValidContent(const nlohmann::json& content);

    // Registers `chapter` (the episode's chapter number) and `level` with team 0-2 for the role,
    // replacing an earlier registration; false when a statement failed.
    static bool Register(WorldDatabase& world, int64_t role, int64_t chapter, int64_t level, int64_t team);

    static void Install(LocalGameServer& server);
};

}  // namespace qvtools
