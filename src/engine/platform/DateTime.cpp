/*
 * Reads date text strictly from left to right, and writes dates through a small pattern language.
 * Parse moves one position through the text with Digits and Expect, which step forward only on a
 * match, and checks ranges once the whole text has been consumed.
 */
#include "engine/platform/DateTime.h"

#include <cstdio>
#include <ctime>

namespace engine {
namespace {

// Takes exactly count digits. On failure neither pos nor out changes.
bool Digits(std::string_view text, size_t& pos, size_t count, int& out) {
    if (pos + count > text.size()) return false;
    int value = 0;
    for (size_t i = 0; i < count; ++i) {
        char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    pos += count;
    out = value;
    return true;
}

bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

// The month must be 1 to 12, since it indexes the table. 2000 is a leap year (divisible by 400),
// 1900 is not.
int DaysIn(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

}  // namespace

DateTime DateTime::Now() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // std::tm counts years from 1900 and months from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    DateTime d;
    size_t pos = 0;
    if (!Digits(text, pos, 4, d.year)) return std::nullopt;
    if (pos >= text.size() || (text[pos] != '-' && text[pos] != '/')) return std::nullopt;
    // The second separator must equal the first, so "2024-01/02" is refused.
    char sep = text[pos++];
    if (!Digits(text, pos, 2, d.month) || !Expect(text, pos, sep) || !Digits(text, pos, 2, d.day))
        return std::nullopt;
    // A date alone is complete and leaves the time at 00:00:00. Anything after it must begin a
    // time, so a zone suffix directly behind the date is refused.
    if (pos < text.size()) {
        if (text[pos] != ' ' && text[pos] != 'T') return std::nullopt;
        ++pos;
        if (!Digits(text, pos, 2, d.hour) || !Expect(text, pos, ':') || !Digits(text, pos, 2, d.minute))
            return std::nullopt;
        if (pos < text.size() && text[pos] == ':') {
            ++pos;
            if (!Digits(text, pos, 2, d.second)) return std::nullopt;
            if (pos < text.size() && text[pos] == '.') {
                ++pos;
                // A dot needs at least one digit after it. The fraction is dropped, not rounded:
                // "10:00:59.9" keeps second 59.
                size_t start = pos;
                while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
                if (pos == start) return std::nullopt;
            }
        }
        if (pos < text.size() && text[pos] == 'Z') {
            ++pos;
        } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
            ++pos;
            int oh = 0, om = 0;
            // The offset is checked for form and range, then discarded: "10:00+09:00" stays 10:00.
            if (!Digits(text, pos, 2, oh) || !Expect(text, pos, ':') || !Digits(text, pos, 2, om) ||
                oh > 14 || om > 59)
                return std::nullopt;
        }
        // Leftover text, even a trailing space, makes the whole input invalid.
        if (pos != text.size()) return std::nullopt;
    }
    // The month is tested before DaysIn uses it, and the short circuit keeps a bad month out of
    // the table. "2023-02-29" fails here because 29 > 28. Second 60 is refused too. Digits yields
    // no negatives, so the time fields need only upper bounds.
    if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > DaysIn(d.year, d.month) ||
        d.hour > 23 || d.minute > 59 || d.second > 59)
        return std::nullopt;
    return d;
}

std::string DateTime::Format(std::string_view pattern) const {
    std::string out;
    char buf[8];
    for (size_t i = 0; i < pattern.size();) {
        auto rest = pattern.substr(i);
        // Pads with zeros to at least the given width: month 3 becomes "03".
        auto put = [&](int value, int width) {
            std::snprintf(buf, sizeof(buf), "%0*d", width, value);
            out += buf;
        };
        // Case tells months (MM) from minutes (mm). For 5 March 2024, 07:09, "yyyy/MM/dd HH:mm"
        // gives "2024/03/05 07:09".
        if (rest.starts_with("yyyy")) {
            put(year, 4);
            i += 4;
        } else if (rest.starts_with("MM")) {
            put(month, 2);
            i += 2;
        } else if (rest.starts_with("dd")) {
            put(day, 2);
            i += 2;
        } else if (rest.starts_with("HH")) {
            put(hour, 2);
            i += 2;
        } else if (rest.starts_with("mm")) {
            put(minute, 2);
            i += 2;
        } else if (rest.starts_with("ss")) {
            put(second, 2);
            i += 2;
        } else {
            // Copies one character and moves on by one, so a lone "M" comes out as it is.
            out += pattern[i];
            ++i;
        }
    }
    return out;
}

}  // namespace engine
