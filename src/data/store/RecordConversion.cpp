/*
 * Converts wire records into the store's reply types, and wire timestamps into wall-clock fields
 * or text. ToRole and ToPlayer copy field by field, passing names through Text so that a null
 * becomes an empty string. ToRole's login time goes through ToText, which formats whatever ToLocal
 * returns. Nothing here keeps state between calls.
 */
#include "data/store/RecordConversion.h"

#include <algorithm>
#include <ctime>

namespace Quorvale {
namespace {

using Tanglow::Common::DateTime;

// Seconds from tick 0 to the Unix epoch; subtracting them turns tick seconds into a time_t.
constexpr int64_t kSecondsToUnixEpoch = DateTime::UnixEpochTicks / DateTime::TicksPerSecond;

engine::DateTime FromFields(const std::tm& t) {
    // std::tm counts years from 1900 and months from 0, so tm_year 124 and tm_mon 0 become 2024
    // and 1.
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

bool InCalendar(const engine::DateTime& d) { return d.year >= 1 && d.year <= 9999; }

}  // namespace

engine::DateTime RecordConversion::ToLocal(const DateTime& value) {
    const int64_t ticks = std::clamp<int64_t>(value.Ticks(), 0, DateTime::MaxTicks);
    // The division drops fractions of a second. Moments before 1970 come out negative; tick 0
    // gives -kSecondsToUnixEpoch.
    const std::time_t unixSeconds =
        static_cast<std::time_t>(ticks / DateTime::TicksPerSecond - kSecondsToUnixEpoch);
    std::tm fields{};
    if (gmtime_r(&unixSeconds, &fields) == nullptr) return {};
    // gmtime_r applies no zone shift, so these fields are what the ticks carry: the answer for
    // non-UTC values and the fallback for UTC ones.
    const engine::DateTime asCarried = FromFields(fields);
    if (value.GetKind() != DateTime::Kind::Utc) return asCarried;
    std::tm local{};
    if (localtime_r(&unixSeconds, &local) == nullptr) return asCarried;
    // At the calendar's two ends the zone shift could leave year 1 .. 9999; keep the UTC fields.
    const engine::DateTime shifted = FromFields(local);
    return InCalendar(shifted) ? shifted : asCarried;
}

std::string RecordConversion::ToText(const DateTime& value) {
    return ToLocal(value).Format("yyyy/MM/dd HH:mm:ss");
}

std::string RecordConversion::Text(const Tanglow::Common::NullableString& value) {
    return value.value_or(std::string());
}

Role_JsonBundle RecordConversion::ToRole(const Tanglow::Common::Role& role) {
    // Designated initializers must follow the member order of the target struct, or this stops
    // compiling.
    return {.RoleID = role.RoleID,
            .RID = role.RID,
            .Name = Text(role.Name),
            .Level = role.Level,
            .Fatigue = role.Fatigue,
            .Wallet = role.Wallet,
            .Coin = role.Coin,
            .GCoin = role.GoldCoin,
            .LastLoginTime = ToText(role.LastLoginTime),
            .jsonNotes = {}};
}

Player_JsonBundle RecordConversion::ToPlayer(const Tanglow::Common::ResponePlayerBundle& player) {
    return {.UserID = player.UserID,
            .RoleID = player.RoleID,
            .RID = player.RID,
            .Level = player.Level,
            .Name = Text(player.Name),
            .Coin = player.Coin,
            .GCoin = player.GoldCoin,
            .Exp = player.Exp,
            .BagSize = player.BagSize,
            .PetSize = player.PetSize,
            .FarmSize = player.FarmSize,
            .Fatigue = player.Fatigue,
            .Wallet = player.Wallet,
            .jsonNotes = {}};
}

}  // namespace Quorvale
