#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace qvtools {

class LocalGameServer;

// The use of bag items, on the world database, for the role of the "Authorization" token's account
// (refused as the lobby answers refuse):
//   PUT "/home/bag/present"  {"item_id": n, "count": c}: opens c item packages (kind 30); their
//                            contents go to the role
//   PUT "/home/bag/deplete"  {"item_id": n, "count": c}: uses c energy tanks (kind 27); their fatigue
//                            points are added up to the role's total
// Refused unless the role's first bag entry of that item holds c pieces and the item is of the
// route's kind. The reply {"Title", "Memo"} names the item used and what it gave. Effects come from
// content/servers/ItemEffects.json (read once at start), replaced by the state's "itemEffects".
class ItemUseHandlers {
public:
    static constexpr int64_t kItemPackage = 30;
    static constexpr int64_t kEnergyTank = 27;
    static constexpr int64_t kMaxUseCount = 99;
    static constexpr size_t kMaxContentBytes = 64 * 1024;
    static constexpr size_t kMaxEffects = 200;         // packages, tanks
    static constexpr size_t kMaxContents = 20;         // entries of one package
    static constexpr int64_t kMaxGain = 100'000;       // a content entry's count, a tank's points
    static constexpr int64_t kMaxHolding = INT32_MAX;  // the client reads counts as 32-bit

    static std::filesystem::path ContentFile();
    // The effects as the file gives them; none (with the reason) when missing, too large or malformed.
    static std::optional<nlohmann::json> LoadEffects(const std::filesystem::path& file,
                                                     std::string* error = nullptr);
    static void Install(LocalGameServer& server);
};

}  // namespace qvtools
