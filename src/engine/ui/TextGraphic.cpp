/*
 * Measures text without a font and strips its markup. Width is taken from the visible text,
 * decoded by code point so that a multi-byte character counts once; height comes from the line
 * breaks in the raw text.
 */
#include "engine/ui/TextGraphic.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {
// Decodes one UTF-8 code point; a broken sequence counts as one byte.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    auto b = static_cast<unsigned char>(s[i]);
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    // A sequence cut off by the end of the string is read as a single byte, which keeps the loop
    // below inside the string.
    if (extra > 0 && i + static_cast<size_t>(extra) >= s.size()) extra = 0;
    // Keeps the lead byte's payload bits: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9, é.
    char32_t cp = extra == 0 ? b : (b & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) {
        auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((c & 0xC0) != 0x80) {
            extra = 0;
            cp = b;
            break;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}
}  // namespace

std::string TextGraphic::StripTags(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i + 1);
            size_t nextOpen = text.find('<', i + 1);
            size_t nameAt = i + 1 < text.size() && text[i + 1] == '/' ? i + 2 : i + 1;
            // A tag needs a letter after "<" or "</" and a ">" before the next "<". So "a < b"
            // stays whole, and "<<b>x" becomes "<x".
            bool looksLikeTag =
                close != std::string_view::npos && (nextOpen == std::string_view::npos || close < nextOpen) &&
                nameAt < text.size() && std::isalpha(static_cast<unsigned char>(text[nameAt]));
            if (looksLikeTag) {
                i = close + 1;
                continue;
            }
        }
        out.push_back(text[i]);
        ++i;
    }
    return out;
}

std::string TextGraphic::visibleText() const { return richText ? StripTags(text) : text; }

float TextGraphic::preferredWidth() const {
    std::string shown = visibleText();
    float widest = 0.f, line = 0.f;
    size_t i = 0;
    while (i < shown.size()) {
        char32_t cp = NextCodePoint(shown, i);
        if (cp == U'\n') {
            widest = std::max(widest, line);
            line = 0.f;
            continue;
        }
        // At size 14, "ab" measures 14, as does one wide character.
        line += (cp >= 0x1100 ? 1.f : 0.5f) * fontSize;
    }
    return std::max(widest, line);
}

float TextGraphic::preferredHeight() const {
    if (text.empty()) return 0.f;
    int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    return static_cast<float>(lines) * fontSize;
}

}  // namespace engine
