#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A local calendar date and wall-clock time, to the second. Dates that come as text from a server
// are parsed with Parse; an out-of-range field makes the text invalid.
struct DateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    static DateTime Now();

    // Accepts "yyyy-MM-dd" or "yyyy/MM/dd", optionally followed by ' ' or 'T' and "HH:mm" or
    // "HH:mm:ss", optional fractions of a second and an optional "Z" or "+hh:mm"/"-hh:mm" suffix
    // (the wall time is kept as written).
    static std::optional<DateTime> Parse(std::string_view text);

    // Pattern letters: yyyy MM dd HH mm ss; anything else is copied.
    std::string Format(std::string_view pattern) const;

    bool operator==(const DateTime&) const = default;
};

}  // namespace engine
