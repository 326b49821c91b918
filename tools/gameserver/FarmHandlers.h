#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace qvtools {

class LocalGameServer;

// The farm's answers, on the world database, for the role of the "Authorization" token's account:
//   GET "/home/farm"     its plots: seconds left, a grown plot as ripe (Status 7)
//   PUT "/home/grow"     {"Index":[i],"ItemID":n}: one seed n out of the bag into the empty plot i
//   PUT "/home/water"    {"Index":[i],"ItemID":0}: the sown plot i grows for its seed's needTime; the
//                        reply is the crop list with plot i first
//   PUT "/home/harvest"  {"Index":[i],"ItemID":0}: the ripe plot i gives 2 seeds (a tree 1) and its
//                        crop's rewards (at their lowest counts), and is empty again
// A wrong state, a missing seed, an unripe crop, an unknown plot or a malformed body is refused with
// an error record (400); each request is one transaction, so a refusal changes nothing.
// The farm runs on its own clock: the state's "farmClock" (Unix seconds) when it holds one, so tests
// set and advance it; else the system clock.
class FarmHandlers {
public:
    static constexpr size_t kMaxItemTableBytes = 1u << 20;
    static constexpr int64_t kMaxSeedCount = 99'999;  // a bag entry holds no more
    static constexpr int kSeedItemType = 15;

    struct Reward {
        int32_t itemId = 0;
        int64_t count = 0;
    };
    struct Seed {
        int64_t needTime = 0;
        bool tree = false;
        std::vector<Reward> rewards;
    };
    using SeedTable = std::map<int32_t, Seed>;

    // A farm request's body, {"Index":[i],"ItemID":n}: one plot and an item ID in 32 bits; none
    // for anything else.
    struct Action {
        int64_t plot = 0;
        int32_t itemId = 0;
    };
    static std::optional<Action> ParseAction(const std::string& body);

    // The seeds of content/tables/items.json with their crops; none when it cannot be read.
    static std::optional<SeedTable> LoadSeeds(std::string* error = nullptr);
    static int64_t Now(const nlohmann::json& state);
    static void Install(LocalGameServer& server);
};

}  // namespace qvtools
