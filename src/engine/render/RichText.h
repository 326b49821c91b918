#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// A rich-text label's text split into what is drawn and how: the tags the UI toolkit styles
// (<color=red>, <color=#RRGGBB[AA]>, <size=50>, <size=150%>, <b>, <i>) become styled byte ranges
// of the plain text; any other tag is dropped, as TextGraphic::StripTags drops it.
class RichText {
public:
    struct Span {
        enum class Kind { Color, Size, Bold, Italic };
        Kind kind = Kind::Color;
        size_t begin = 0, end = 0;  // bytes of `text`
        Color color;
        float size = 0.f;  // in the label's units (the base size scaled for a percentage)
    };

    std::string text;
    std::vector<Span> spans;

    static RichText Parse(std::string_view source, float baseSize);
    // A colour by the toolkit's name ("red") or as #RGB, #RRGGBB or #RRGGBBAA.
    static std::optional<Color> ParseColor(std::string_view value);
};

}  // namespace engine
