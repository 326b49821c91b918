/*
 * Parses marked-up text into plain text plus a list of styled ranges, and colour values into
 * colours. Tables pair each source with its result, including malformed tags and values, which
 * must lose their style without failing the parse. The last test bounds the number of ranges for
 * very deep nesting.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/render/RichText.h"

namespace {
using engine::Color;
using engine::RichText;
using Kind = RichText::Span::Kind;

TEST(RichTextTest, TagsBecomeStyledRangesOfThePlainText) {
    // The range is in bytes of the plain text and excludes its end: the second of two Chinese
    // characters, at three UTF-8 bytes each, is 3 to 6.
    struct Want {
        Kind kind;
        size_t begin, end;
    };
    struct Case {
        const char* source;
        const char* text;
        std::vector<Want> spans;
    };
    const Case cases[] = {
        {"<color=red>x</color>y", "xy", {{Kind::Color, 0, 1}}},
        // Inner spans close first; the outer one covers both.
        {"<b>a<i>b</i>c</b>", "abc", {{Kind::Italic, 1, 2}, {Kind::Bold, 0, 3}}},
        // A tag left open styles the rest; a closing tag with no opening one is dropped.
        {"a<size=50>bc", "abc", {{Kind::Size, 1, 3}}},
        {"a</b>b", "ab", {}},
        // Unknown tags and bad values are dropped, not drawn and not styled.
        {"<foo>a</foo><color=nope>b</color><size=-3>c</size>", "abc", {}},
        // What is not a tag stays text, as the label's visible text reads it.
        {"1 < 2 <3 <>", "1 < 2 <3 <>", {}},
        {"花<color=#FF0000>费</color>", "花费", {{Kind::Color, 3, 6}}},
    };
    for (const Case& c : cases) {
        RichText r = RichText::Parse(c.source, 20.f);
        EXPECT_EQ(r.text, c.text) << c.source;
        // Stops here on a mismatch, since the loop below would index past the shorter list.
        ASSERT_EQ(r.spans.size(), c.spans.size()) << c.source;
        for (size_t i = 0; i < c.spans.size(); ++i) {
            EXPECT_EQ(r.spans[i].kind, c.spans[i].kind) << c.source << " #" << i;
            EXPECT_EQ(r.spans[i].begin, c.spans[i].begin) << c.source << " #" << i;
            EXPECT_EQ(r.spans[i].end, c.spans[i].end) << c.source << " #" << i;
        }
    }
    // A percentage scales the base size, 150% of 20 being 30, while a plain number replaces it.
    EXPECT_FLOAT_EQ(RichText::Parse("<size=150%>a</size>", 20.f).spans.at(0).size, 30.f);
    EXPECT_FLOAT_EQ(RichText::Parse("<size=50>a</size>", 20.f).spans.at(0).size, 50.f);
}

TEST(RichTextTest, ColoursByNameAndByHexWithAlpha) {
    struct Case {
        const char* value;
        std::optional<Color> want;
    };
    // Eight digits carry alpha last, so 80 gives 128/255, about 0.5. Three digits are doubled, so
    // F00 equals FF0000. Names ignore case, and quotes around a value are dropped.
    const Case cases[] = {
        {"red", Color{1.f, 0.f, 0.f, 1.f}},
        {"Yellow", Color{1.f, 0.92f, 0.016f, 1.f}},
        {"#00FF00", Color{0.f, 1.f, 0.f, 1.f}},
        {"#0000ff80", Color{0.f, 0.f, 1.f, 128.f / 255.f}},
        {"#F00", Color{1.f, 0.f, 0.f, 1.f}},
        {"\"blue\"", Color{0.f, 0.f, 1.f, 1.f}},
        {"#12345", std::nullopt},
        {"#GG0000", std::nullopt},
        {"chartreuse", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<Color> got = RichText::ParseColor(c.value);
        ASSERT_EQ(got.has_value(), c.want.has_value()) << c.value;
        if (!got) continue;
        EXPECT_NEAR(got->r, c.want->r, 1e-3f) << c.value;
        EXPECT_NEAR(got->g, c.want->g, 1e-3f) << c.value;
        EXPECT_NEAR(got->b, c.want->b, 1e-3f) << c.value;
        EXPECT_NEAR(got->a, c.want->a, 1e-3f) << c.value;
    }
}

TEST(RichTextTest, NestingDeeperThanTheLimitIsTextWithoutStyle) {
    std::string deep;
    // No tag is closed, and an open tag styles the rest, so without a limit this would give 10000
    // ranges over one letter.
    for (int i = 0; i < 10000; ++i) deep += "<b>";
    deep += "x";
    RichText r = RichText::Parse(deep, 20.f);
    EXPECT_EQ(r.text, "x");
    EXPECT_LE(r.spans.size(), 64u);
}

}  // namespace
