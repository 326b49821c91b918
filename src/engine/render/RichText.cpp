/*
 * Turns marked-up label text into plain text plus styled byte ranges in one left-to-right pass.
 * Opening tags wait in a list with the output position where they began; a closing tag, or the end
 * of the input, turns a waiting entry into a span. The value parsers give none on malformed input,
 * and a tag with such a value still leaves the text but styles nothing.
 */
#include "engine/render/RichText.h"

#include <array>
#include <cctype>
#include <charconv>
#include <utility>

namespace engine {
namespace {
constexpr size_t kMaxNesting = 64;  // deeper opening tags are dropped, not styled

struct Named {
    std::string_view name;
    Color color;
};
// The UI toolkit's colour names.
constexpr std::array<Named, 19> kNames{{
    {"aqua", {0.f, 1.f, 1.f, 1.f}},        {"black", {0.f, 0.f, 0.f, 1.f}},
    {"blue", {0.f, 0.f, 1.f, 1.f}},        {"brown", {0.65f, 0.16f, 0.16f, 1.f}},
    {"cyan", {0.f, 1.f, 1.f, 1.f}},        {"darkblue", {0.f, 0.f, 0.63f, 1.f}},
    {"fuchsia", {1.f, 0.f, 1.f, 1.f}},     {"green", {0.f, 0.5f, 0.f, 1.f}},
    {"grey", {0.5f, 0.5f, 0.5f, 1.f}},     {"lightblue", {0.68f, 0.85f, 0.9f, 1.f}},
    {"lime", {0.f, 1.f, 0.f, 1.f}},        {"magenta", {1.f, 0.f, 1.f, 1.f}},
    {"maroon", {0.5f, 0.f, 0.f, 1.f}},     {"navy", {0.f, 0.f, 0.5f, 1.f}},
    {"orange", {1.f, 0.65f, 0.f, 1.f}},    {"purple", {0.5f, 0.f, 0.5f, 1.f}},
    {"red", {1.f, 0.f, 0.f, 1.f}},         {"white", {1.f, 1.f, 1.f, 1.f}},
    {"yellow", {1.f, 0.92f, 0.016f, 1.f}},
}};

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Strips one matching pair of quotes. The length test keeps a lone quote, which is both front and
// back, from pairing with itself.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// A percentage scales the base: "150%" over a base of 20 gives 30, while "50" and "50px" both give
// 50.
std::optional<float> ParseSize(std::string_view v, float base) {
    bool percent = !v.empty() && v.back() == '%';
    if (percent) v.remove_suffix(1);
    if (v.size() > 2 && Lower(v.substr(v.size() - 2)) == "px") v.remove_suffix(2);
    float n = 0.f;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // The number must use up the whole text, so "12abc" gives none. Writing the test as !(n > 0)
    // also turns away NaN. The upper limit applies to the number as written, before a percentage
    // is scaled.
    if (ec != std::errc() || end != v.data() + v.size() || !(n > 0.f) || n > 10000.f) return std::nullopt;
    return percent ? base * n / 100.f : n;
}
}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) {
    value = Unquote(value);
    if (value.empty()) return std::nullopt;
    if (value.front() != '#') {
        std::string name = Lower(value);
        for (const Named& n : kNames) {
            if (n.name == name) return n.color;
        }
        return std::nullopt;
    }
    std::string_view hex = value.substr(1);
    if (hex.size() != 3 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
    std::array<float, 4> ch{1.f, 1.f, 1.f, 1.f};
    // Digits per channel: one in the #RGB form, two in the others. Without an alpha pair the
    // fourth channel keeps its 1.
    size_t width = hex.size() == 3 ? 1 : 2;
    for (size_t i = 0; i * width < hex.size(); ++i) {
        unsigned v = 0;
        auto [end, ec] = std::from_chars(hex.data() + i * width, hex.data() + (i + 1) * width, v, 16);
        // from_chars stops quietly at the first character that is not a hex digit, so the end is
        // compared too; otherwise "1g" would pass as 1.
        if (ec != std::errc() || end != hex.data() + (i + 1) * width) return std::nullopt;
        // Times 17 repeats the digit: 8 becomes 136, the same as 88 in hex, and f becomes 255.
        ch[i] = width == 1 ? static_cast<float>(v * 17u) / 255.f : static_cast<float>(v) / 255.f;
    }
    return Color{ch[0], ch[1], ch[2], ch[3]};
}

RichText RichText::Parse(std::string_view source, float baseSize) {
    RichText out;
    out.text.reserve(source.size());
    struct Open {
        std::string name;
        Span span;
        bool styled;
    };
    std::vector<Open> open;
    size_t i = 0;
    while (i < source.size()) {
        if (source[i] == '<') {
            // A '<' starts a tag only when a letter follows (after an optional '/') and its '>'
            // comes before another '<'. So "a < b" and "<3" stay in the text as written.
            size_t close = source.find('>', i + 1);
            size_t nextOpen = source.find('<', i + 1);
            bool closing = i + 1 < source.size() && source[i + 1] == '/';
            size_t nameAt = closing ? i + 2 : i + 1;
            // The same test as StripTags, so what is drawn is what visibleText() reads.
            bool looksLikeTag =
                close != std::string_view::npos && (nextOpen == std::string_view::npos || close < nextOpen) &&
                nameAt < source.size() && std::isalpha(static_cast<unsigned char>(source[nameAt]));
            if (looksLikeTag) {
                std::string_view body = source.substr(nameAt, close - nameAt);
                // Without '=' this is npos, and the substr below then takes the whole body as the
                // name.
                size_t eq = body.find('=');
                std::string name = Lower(body.substr(0, eq));
                while (!name.empty() && name.back() == ' ') name.pop_back();
                if (closing) {
                    // Closes the innermost open tag of that name; others stay open.
                    for (size_t k = open.size(); k-- > 0;) {
                        // Searching by name lets tags overlap: "<b><i>x</b>y</i>" gives bold over
                        // bytes 0 to 1 and italic over 0 to 2, ends exclusive.
                        if (open[k].name != name) continue;
                        // A tag around no text leaves no span, but its entry is still removed.
                        if (open[k].styled && open[k].span.begin < out.text.size()) {
                            open[k].span.end = out.text.size();
                            out.spans.push_back(open[k].span);
                        }
                        open.erase(open.begin() + static_cast<std::ptrdiff_t>(k));
                        break;
                    }
                } else if (open.size() < kMaxNesting) {
                    std::string_view value =
                        eq == std::string_view::npos ? std::string_view{} : body.substr(eq + 1);
                    Span span;
                    // An offset into the plain output, not the source, so tags already removed do
                    // not shift it.
                    span.begin = out.text.size();
                    bool styled = false;
                    if (name == "color") {
                        if (auto c = ParseColor(value))
                            span.kind = Span::Kind::Color, span.color = *c, styled = true;
                    } else if (name == "size") {
                        if (auto s = ParseSize(Unquote(value), baseSize))
                            span.kind = Span::Kind::Size, span.size = *s, styled = true;
                    } else if (name == "b") {
                        span.kind = Span::Kind::Bold, styled = true;
                    } else if (name == "i") {
                        span.kind = Span::Kind::Italic, styled = true;
                    }
                    // Unstyled tags are kept too, so they count towards the nesting limit and
                    // their closing tag finds its own entry.
                    open.push_back({std::move(name), span, styled});
                }
                i = close + 1;
                continue;
            }
        }
        out.text.push_back(source[i]);
        ++i;
    }
    // Tags left open style the rest of the text.
    for (Open& o : open) {
        if (o.styled && o.span.begin < out.text.size()) {
            o.span.end = out.text.size();
            out.spans.push_back(o.span);
        }
    }
    return out;
}

}  // namespace engine
