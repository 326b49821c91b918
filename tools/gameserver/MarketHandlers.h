#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace qvtools {

class LocalGameServer;

// The lobby's market, on the world database, for the role of the "Authorization" token's account:
//   GET  "/home/market/commodity/buy/<tab>"   the tab's offers, each `limit` what the role may still buy
//   POST "/home/market/commodity/buy/<tab>"   {"id":n,"count":k}: buys k batches of offer n
//   GET  "/home/market/commodity/sell/<tab>"  the tab's sale offers
//   POST "/home/market/commodity/sell/<tab>"  {"id":n,"count":k}: sells k batches of offer n
// Offers come from content/servers/Market.json (read once at start), or the state's "market" entry.
// A purchase is refused when the remaining limit or the balance in the offer's currency does not
// cover k batches; it takes `off_coin` × k and gives `count` × k pieces: coins to the balance, an
// item to its first bag entry (a new one when there is none), and pet pieces to the role's first pet
// of that template as fragments, or, when it has none, one new pet and the rest as its fragments.
// A sale is refused unless the role holds `count` × k pieces (its first bag entry of the item, or
// the fragments of its first pet of the template); it takes them and pays `coin` × k.
class MarketHandlers {
public:
    static constexpr size_t kMaxContentBytes = 256 * 1024;
    static constexpr size_t kMaxOffersPerTab = 200;
    static constexpr int64_t kMaxBatches = 100'000;    // per request
    static constexpr int64_t kMaxPieces = 100'000;     // per batch
    static constexpr int64_t kMaxHolding = INT32_MAX;  // the client reads counts as 32-bit
    static constexpr int64_t kGoldCoinItemId = 1047;
    static constexpr int64_t kCoinItemId = 1048;

    static std::filesystem::path ContentFile();
    // The market as the file gives it; none (with the reason) when it is missing or malformed.
    static std::optional<nlohmann::json> Load(const std::filesystem::path& file,
                                              std::string* error = nullptr);
    static bool Valid(const nlohmann::json& market);
    static void Install(LocalGameServer& server);
};

}  // namespace qvtools
