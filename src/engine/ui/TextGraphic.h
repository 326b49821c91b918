#pragma once
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace engine {

// Alignment numbers run row by row from the upper left: 4 is centred.
enum class TextAlignment {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

// What a text does beyond its rectangle: across, it wraps at words or runs on (Overflow); down,
// lines that do not fit are cut (Truncate) or run on.
enum class TextOverflow { Wrap, Truncate, Overflow };

// The common part of text labels and rich-text labels.
class TextGraphic : public Graphic {
public:
    std::string text;
    // Fractional, as a rich-text label's size can be (a picker wheel scales it by a curve).
    float fontSize = 14.f;
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool richText = true;
    TextOverflow horizontalOverflow = TextOverflow::Wrap;
    TextOverflow verticalOverflow = TextOverflow::Truncate;

    // The text a player reads: tags such as <color=red> are dropped when rich text is on.
    std::string visibleText() const;
    // Headless measure: half the font size per character below U+1100, the full size above
    // (CJK and other wide scripts), for the widest line.
    float preferredWidth() const;
    float preferredHeight() const;

    static std::string StripTags(std::string_view text);
};

}  // namespace engine
