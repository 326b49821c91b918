#pragma once
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace qvtools {

class LocalGameServer;

// The park's lucky-spin wheel, on the world database, for the role of the "Authorization" token's
// account (refused as the lobby answers refuse):
//   GET  "/home/game/roulette"      {"items": [...]}: the kSectors prizes, in sector order
//   GET  "/home/game/roulette/win"  the role's last kWinLogEntries wins, newest last, a bare array
//   POST "/home/game/roulette"      a spin: kSpinPrice silver coins taken, a prize drawn by the
//                                   prizes' weights and given, the win logged; replies the balances
//                                   after it and the prize with its sector index
// The prizes come from content/servers/LuckySpin.json (read once at start), or the state's
// "luckySpin" entry. The draw's random source is seeded from the state's "randomSeed" when it holds
// one (each new value reseeds), else from the system.
class ParkHandlers {
public:
    static constexpr size_t kSectors = 9;
    static constexpr size_t kWinLogEntries = 5;
    static constexpr int64_t kSpinPrice = 300;  // what the wheel's price label shows
    static constexpr int64_t kCoinItemId = 1048;
    static constexpr int64_t kMaxPrizeCount = 100'000;
    static constexpr double kMaxWeight = 1e6;
    static constexpr size_t kMaxContentBytes = 64 * 1024;

    // The prize table as the file gives it; none (with the reason) when it is missing or malformed.
    static std::optional<nlohmann::json> LoadLuckySpin(const std::string& file, std::string* error = nullptr);
    static bool ValidLuckySpin(const nlohmann::json& table);
    // The sector a draw `unit` in [0, 1) lands on, by the prizes' weights (a weight of 0 never wins).
    static size_t Draw(const nlohmann::json& prizes, double unit);

    static void Install(LocalGameServer& server);
};

}  // namespace qvtools
