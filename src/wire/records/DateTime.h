#pragma once
#include <cstdint>

namespace Tanglow::Common {

// A calendar date and time in 100-nanosecond ticks since 0001-01-01 00:00:00, with a kind.
// The zero value is that first instant, of unspecified kind.
class DateTime {
public:
    enum class Kind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

    static constexpr int64_t TicksPerSecond = 10'000'000;
    // Ticks of 1970-01-01 00:00:00.
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;
    // Ticks of 9999-12-31 23:59:59.9999999.
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;

    constexpr DateTime() = default;
    constexpr DateTime(int64_t ticks, Kind kind) : ticks_(ticks), kind_(kind) {}

    // The local wall-clock time, of kind Local.
    static DateTime Now();
    static DateTime UtcNow();
    // The given UTC calendar time; month 1-12, day 1-31. Out-of-range fields give false.
    static bool FromUtc(int year, int month, int day, int hour, int minute, int second, DateTime& out);

    constexpr int64_t Ticks() const { return ticks_; }
    constexpr Kind GetKind() const { return kind_; }

    // A Local value becomes the same instant in UTC; the ticks of a UTC or unspecified value stay.
    DateTime ToUniversalTime() const;

    constexpr bool operator==(const DateTime&) const = default;

private:
    int64_t ticks_ = 0;
    Kind kind_ = Kind::Unspecified;
};

}  // namespace Tanglow::Common
