/*
 * Splits form text at "&" and at the first "=" of each part, then decodes name and value
 * separately into a list that keeps order and duplicates. One bad escape rejects the whole text.
 */
#include "gameserver/FormFields.h"

namespace qvtools {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%') {
            // Both digits must lie inside the text: "%41" gives "A", while "%4" at the end is
            // refused.
            if (i + 2 >= text.size()) return std::nullopt;
            int high = HexValue(text[i + 1]), low = HexValue(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            out.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace

std::optional<FormFields> FormFields::Parse(std::string_view text) {
    FormFields form;
    size_t start = 0;
    while (start <= text.size() && !text.empty()) {
        size_t end = text.find('&', start);
        if (end == std::string_view::npos) end = text.size();
        // Cutting before decoding keeps an escaped "%26" or "%3D" inside its value.
        std::string_view part = text.substr(start, end - start);
        // Empty parts are skipped and do not count towards kMaxFields: "a=1&&b" gives a with "1"
        // and b with an empty value.
        if (!part.empty()) {
            if (form.fields_.size() == kMaxFields) return std::nullopt;
            size_t eq = part.find('=');
            auto name = Decode(part.substr(0, eq));
            auto value = Decode(eq == std::string_view::npos ? std::string_view() : part.substr(eq + 1));
            if (!name || !value) return std::nullopt;
            form.fields_.emplace_back(std::move(*name), std::move(*value));
        }
        start = end + 1;
    }
    return form;
}

// Tells a field sent empty from one not sent, which value() cannot.
bool FormFields::has(std::string_view name) const {
    for (const auto& [n, v] : fields_)
        if (n == name) return true;
    return false;
}

std::string FormFields::value(std::string_view name) const {
    for (const auto& [n, v] : fields_)
        if (n == name) return v;
    return {};
}

}  // namespace qvtools
