#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace qvtools {

class LocalGameServer;

// The exchange mall, on the world database, for the role of the "Authorization" token's account
// (refused as the lobby answers refuse):
//   GET "/home/mall/<event>"                         {"List": [...]}: the event's exchange rows
//   PUT "/home/mall/<event>/<cost item>/<batches>"   pays batches times the row's cost, gives batches
//                                                    times its reward; replies the row with `count`
//                                                    the pieces given and `cost_count` the cost
//                                                    pieces left
// A redemption names its row by the cost item, so each event has one row per cost item. Rows come
// from content/servers/MallEvents.json (read once at start), replaced by the state's "mallEvents"
// entry when it holds one.
class MallHandlers {
public:
    static constexpr size_t kMaxContentBytes = 256 * 1024;
    static constexpr size_t kMaxEvents = 32;
    static constexpr size_t kMaxRows = 200;  // per event
    static constexpr size_t kMaxEventIdBytes = 32;
    static constexpr size_t kMaxItemIdDigits = 9;
    static constexpr size_t kMaxBatchDigits = 7;
    static constexpr int64_t kMaxBatches = 1'000'000;
    static constexpr int64_t kMaxRewardCount = 100'000;  // per batch
    static constexpr int64_t kMaxCostCount = 100'000;    // per batch
    static constexpr int64_t kMaxPetReward = 10;         // pets per batch
    static constexpr int64_t kMaxPetsGiven = 10;         // pets one redemption gives

    // The file as it is when valid; none (with the reason) when it is missing, too large or malformed.
    static std::optional<nlohmann::json> Load(const std::filesystem::path& file,
                                              std::string* error = nullptr);
    static bool Valid(const nlohmann::json& malls);
    // A path segment naming an event: 1 to kMaxEventIdBytes letters, digits, "-" or "_".
    static bool ValidEventId(std::string_view text);
    // Plain decimal digits, at most maxDigits of them, no sign or leading zero; none otherwise.
    static std::optional<int64_t> ParseCount(std::string_view text, size_t maxDigits);

    static void Install(LocalGameServer& server);
};

}  // namespace qvtools
