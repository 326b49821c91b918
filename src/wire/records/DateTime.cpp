#include "wire/records/DateTime.h"

#include <chrono>
#include <ctime>

namespace Tanglow::Common {
namespace {

constexpr int64_t kSecondsToUnixEpoch = DateTime::UnixEpochTicks / DateTime::TicksPerSecond;

int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int64_t era = FloorDiv(y, 400);
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const int64_t era = FloorDiv(z, 146097);
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}

int64_t UtcOffsetSecondsNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return 0;
    return local.tm_gmtoff;
}

}  // namespace

DateTime DateTime::UtcNow() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks =
        std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, TicksPerSecond>>>(since);
    return DateTime(UnixEpochTicks + ticks.count(), Kind::Utc);
}

DateTime DateTime::Now() {
    const DateTime utc = UtcNow();
    return DateTime(utc.ticks_ + UtcOffsetSecondsNow() * TicksPerSecond, Kind::Local);
}

bool DateTime::FromUtc(int year, int month, int day, int hour, int minute, int second, DateTime& out) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59 || second < 0 || second > 59) {
        return false;
    }
    const int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    int64_t y = 0;
    unsigned m = 0, d = 0;
    CivilFromDays(days, y, m, d);
    if (d != static_cast<unsigned>(day)) return false;  // 31 April and the like
    const int64_t seconds = days * 86400 + hour * 3600 + minute * 60 + second + kSecondsToUnixEpoch;
    out = DateTime(seconds * TicksPerSecond, Kind::Utc);
    return true;
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ != Kind::Local) return DateTime(ticks_, Kind::Utc);
    // The local fields go through mktime, so the offset is the one in force at that date.
    const int64_t localSeconds = FloorDiv(ticks_, TicksPerSecond) - kSecondsToUnixEpoch;
    int64_t y = 0;
    unsigned m = 0, d = 0;
    const int64_t days = FloorDiv(localSeconds, 86400);
    const int64_t secOfDay = localSeconds - days * 86400;
    CivilFromDays(days, y, m, d);
    std::tm fields{};
    fields.tm_year = static_cast<int>(y - 1900);
    fields.tm_mon = static_cast<int>(m) - 1;
    fields.tm_mday = static_cast<int>(d);
    fields.tm_hour = static_cast<int>(secOfDay / 3600);
    fields.tm_min = static_cast<int>(secOfDay % 3600 / 60);
    fields.tm_sec = static_cast<int>(secOfDay % 60);
    fields.tm_isdst = -1;
    const std::time_t utc = std::mktime(&fields);
    int64_t offset;
    if (utc == static_cast<std::time_t>(-1)) {
        offset = UtcOffsetSecondsNow();
    } else {
        offset = localSeconds - static_cast<int64_t>(utc);
    }
    int64_t ticks = ticks_ - offset * TicksPerSecond;
    if (ticks < 0) ticks = 0;
    if (ticks > MaxTicks) ticks = MaxTicks;
    return DateTime(ticks, Kind::Utc);
}

}  // namespace Tanglow::Common
