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
class WorldDatabase;
struct ScriptedReply;

// The lobby's daily sign-in, news and exchange events, on the world database, for the role of the
// "Authorization" token's account (refused as the lobby answers refuse):
//   GET  "/home/calendar"                      this month's days: reward and sign-in state of each
//   GET  "/home/today"                         signs today in; its reward goes to the role
//   GET  "/home/calendar/<day>"                re-signs a missed day of this month for kReSignCost coins
//   GET  "/home/news"                          the news item
//   GET  "/home/exchange"                      the running events
//   GET  "/home/exchange/<event>"              an event's exchange rows (none once it has ended)
//   POST "/home/exchange/item/<row>"           {"count": n}: pays n times the row's cost for n rewards
// Rewards and rows come from content/servers (SignCalendar.json, News.json, ExchangeEvents.json, read
// once at start), each replaced by the state's "signCalendar", "news" or "exchangeEvents" entry when
// it holds one. The calendar day is the system clock's (UTC) unless the state's "calendarDate"
// ("YYYY-MM-DD") pins it.
class HomeEventHandlers {
public:
    static constexpr int64_t kGoldCoinItemId = 1047;  // the role's gold coins
    static constexpr int64_t kCoinItemId = 1048;      // the role's coins, what a re-sign costs
    static constexpr int64_t kReSignCost = 100;
    static constexpr int64_t kMaxRedeemCount = 99;
    static constexpr size_t kMaxContentBytes = 256 * 1024;
    static constexpr size_t kCalendarDays = 31;  // a calendar holds one reward per day 1..31
    static constexpr size_t kMaxEvents = 32;
    static constexpr size_t kMaxExchangeRows = 200;  // per event
    static constexpr size_t kMaxEventIdBytes = 32;
    static constexpr size_t kMaxNewsTextBytes = 16 * 1024;
    static constexpr int64_t kMaxRewardCount = 100'000;
    static constexpr int64_t kMaxPetReward = 10;  // pets per reward
    static constexpr int64_t kMaxCostCount = 100'000;
    static constexpr int64_t kMaxHolding = INT32_MAX;  // the client reads counts as 32-bit
    static constexpr size_t kMaxDayDigits = 2;
    static constexpr size_t kMaxRowIdDigits = 9;

    struct Date {
        int year = 0;
        int month = 0;
        int day = 0;
    };

    static std::filesystem::path ContentFile(std::string_view name);  // content/servers/<name>
    // Each file as it is when valid; none (with the reason) when it is missing, too large or malformed.
    static std::optional<nlohmann::json> LoadCalendar(const std::filesystem::path& file,
                                                      std::string* error = nullptr);
    static std::optional<nlohmann::json> LoadNews(const std::filesystem::path& file,
                                                  std::string* error = nullptr);
    static std::optional<nlohmann::json> LoadExchange(const std::filesystem::path& file,
                                                      std::string* error = nullptr);

    // "YYYY-MM-DD" of a day of the calendar.
    static std::optional<Date> ParseDate(std::string_view text);
    static int DaysInMonth(int year, int month);
    // A day of a month in a path: 1 to kMaxDayDigits decimal digits, 1 to 31.
    static std::optional<int> ParseDay(std::string_view text);

    // A prize or reward of `type` ("coin", "item" or "pet") given to a role, as the answers here give
    // theirs; none on success, else the refusal (a holding past kMaxHolding, a failed statement).
    static std::optional<ScriptedReply> GiveReward(WorldDatabase& world, int64_t role,
                                                   const std::string& type, int64_t id, int64_t count);
    // A currency's balance or the count of an item's first bag entry; none when the look-up failed.
    static std::optional<int64_t> Holding(WorldDatabase& world, int64_t role, int64_t item);
    // Takes `count` of what the caller checked the role holds; false when nothing was taken.
    static bool Spend(WorldDatabase& world, int64_t role, int64_t item, int64_t count);

    static void Install(LocalGameServer& server);
};

}  // namespace qvtools
