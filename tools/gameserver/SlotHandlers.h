#pragma once
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace qvtools {

class LocalGameServer;

// The park's slot machine, on the world database, for the role of the "Authorization" token's
// account (refused as the lobby answers refuse):
//   GET  "/home/game/slot"      {"list": [...]}: the symbols 1..n with their prizes, in symbol order
//   GET  "/home/game/slot/win"  {"list": [...]}: the role's last kLogEntries spins, oldest first
//   POST "/home/game/slot"      a spin: the table's "Price" in silver coins taken (refused with 409
//                               when the role holds less), one symbol drawn per reel, uniformly,
//                               the prize paid when every reel shows the same symbol, the spin
//                               logged; replies the symbols, the prize (count 0: none), the time
//                               and the balances after it
// The table comes from content/servers/Slot.json (read once at start), or the state's "slot" entry.
// The draw's random source is seeded from the state's "randomSeed" when it holds one (each new value
// reseeds), else from the system.
class SlotHandlers {
public:
    static constexpr size_t kReels = 3;        // the slot screen's reels
    static constexpr size_t kMaxSymbols = 9;   // the slot screen's symbol pictures
    static constexpr size_t kLogEntries = 20;  // more than the screen's rows: it keeps the last ones
    static constexpr int64_t kMaxPrice = 1'000'000;
    static constexpr int64_t kMaxPrizeCount = 100'000;
    static constexpr size_t kMaxContentBytes = 64 * 1024;

    static std::optional<nlohmann::json> LoadTable(const std::string& file, std::string* error = nullptr);
    // "Price" from 0 to kMaxPrice; "Symbols" with fids exactly 1..n (any order), 1 <= n <= kMaxSymbols,
    // each a "coin" (silver or gold) or an "item" with a count from 1 to kMaxPrizeCount.
    static bool ValidTable(const nlohmann::json& table);
    // The symbol that wins, when every reel shows it; none otherwise.
    static std::optional<int64_t> WinningSymbol(const std::vector<int64_t>& reels);

    static void Install(LocalGameServer& server);
};

}  // namespace qvtools
