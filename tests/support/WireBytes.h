/*
 * Builds byte vectors from hex text and short strings, joins them with + and prints bytes back as
 * spaced upper-case hex.
 */
#pragma once
// Byte sequences for wire tests: Hex("82 A5") + Str("Token") + ...
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qvtest {

using Bytes = std::vector<uint8_t>;

inline Bytes Hex(std::string_view hex) {
    Bytes out;
    // -1 means no digit is waiting: "82" stores 8, then pushes 8 * 16 + 2 = 0x82.
    int high = -1;
    for (char c : hex) {
        int v = -1;
        if (c >= '0' && c <= '9')
            v = c - '0';
        else if (c >= 'a' && c <= 'f')
            v = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            v = c - 'A' + 10;
        // Other characters are skipped, even inside a pair, so "8 2" is 0x82 too.
        if (v < 0) continue;
        if (high < 0) {
            high = v;
        } else {
            out.push_back(static_cast<uint8_t>(high * 16 + v));
            high = -1;
        }
    }
    // A digit left without a partner is dropped.
    return out;
}

// A fixstr: 0xA0 + length, then the text.
inline Bytes Str(std::string_view text) {
    // Holds for at most 31 bytes of text; "Token" gives 0xA5.
    Bytes out{static_cast<uint8_t>(0xA0 | text.size())};
    out.insert(out.end(), text.begin(), text.end());
    return out;
}

inline Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline std::string ToHex(std::span<const uint8_t> bytes) {
    std::string out;
    char buf[4];
    for (auto b : bytes) {
        std::snprintf(buf, sizeof buf, "%02X ", b);
        out += buf;
    }
    if (!out.empty()) out.pop_back();
    return out;
}

}  // namespace qvtest
