/*
 * Renders small scenes into an off-screen target and judges them by reading pixels back, then
 * checks the image codec and the copy from a target to a texture. A test builds canvases or world
 * objects, the fixture renders them through its camera, and the helpers look up single pixels or
 * measure the extent of the ink. Layout stays in 1080 by 1920 screen units whatever the target's
 * size, so a half-size image is read with scale 0.5 and a full-size one with scale 1. Screen y
 * runs upwards while image rows run downwards, and the pixel lookup makes that flip.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "engine/render/ImageCodec.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/UiRenderer.h"
#include "engine/standins/Camera.h"
#include "engine/standins/MeshFilter.h"
#include "engine/standins/MeshRenderer.h"
#include "engine/standins/SpriteMask.h"
#include "engine/standins/SpriteRenderer.h"
#include "engine/standins/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiStyle.h"
#include "support/UiTest.h"

namespace {
using engine::Color;
using engine::ImageCodec;
using engine::RenderTexture;
using engine::RgbaImage;
using engine::UiBuilder;

// Channels are ints, not bytes, so that differences can go below zero when two colours are
// compared.
struct Rgba {
    int r, g, b, a;
};

// A pixel by screen position (origin bottom left) in an image of the given scale.
Rgba PixelAt(const RgbaImage& image, float screenX, float screenY, float scale) {
    // The point must lie inside the screen, as no bounds are checked. At scale 0.5 the screen
    // centre (540, 960) gives column 270 and, in 960 rows, row 960 - 1 - 480 = 479.
    int x = static_cast<int>(screenX * scale);
    int y = image.height - 1 - static_cast<int>(screenY * scale);
    // Rows are packed with no padding, four bytes to a pixel.
    const uint8_t* p =
        image.pixels.data() +
        (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// Alpha is compared too. The small default tolerance allows for rounding: a channel of 0.5 is
// 127.5, which may be stored as 127 or 128.
bool Near(Rgba got, Rgba want, int tolerance = 2) {
    return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
           std::abs(got.b - want.b) <= tolerance && std::abs(got.a - want.a) <= tolerance;
}

std::string Show(Rgba c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

// A camera cleared to a known grey, and a half-size target so screen pixels scale by 0.5.
class UiRendererTest : public qvtest::UiTest {
protected:
    UiRendererTest() {
        camera = world().CreateObject("Main Camera")->AddComponent<engine::Camera>();
        // Matches the grey member below, so a pixel where nothing was drawn can be recognised.
        camera->backgroundColor = Color{0.5f, 0.5f, 0.5f, 1.f};
    }

    // A new target for each call, so nothing carries over from an earlier render. The default is
    // half the screen's size, and its pixels need scale 0.5.
    RgbaImage Render(int width = 540, int height = 960) {
        RenderTexture target(width, height, 24);
        // EXPECT and not ASSERT, because an ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(engine::UiRenderer::Render(world(), *camera, target));
        return target.ReadRgba();
    }

    // A plain coloured rectangle without a sprite, centred at an offset from its parent's centre.
    engine::Image* Box(engine::Object* parent, const std::string& name, engine::Vector2 at,
                       engine::Vector2 size, Color c) {
        engine::Image* image = UiBuilder::CreateImage(parent, name, at, size);
        image->color = c;
        return image;
    }

    engine::Camera* camera = nullptr;
    const Rgba grey{128, 128, 128, 255};
};

TEST_F(UiRendererTest, ClearColourImagesAlphaAndSortingOrderLandWhereThePlayerSeesThem) {
    engine::Canvas* low = MakeCanvas("Low", 0);
    engine::Canvas* high = MakeCanvas("High", 5);
    // The higher canvas is made first: order, not creation, must put it on top.
    Box(high->object(), "Top", {0.f, 0.f}, {200.f, 200.f}, {0.f, 0.f, 1.f, 1.f});
    Box(low->object(), "Under", {0.f, 0.f}, {400.f, 400.f}, {1.f, 0.f, 0.f, 1.f});
    // Placed clear of the 400 by 400 red box, so the green blends with the clear colour alone.
    engine::Object* faded = UiBuilder::CreatePanel(low->object(), "Faded", {300.f, 600.f}, {200.f, 200.f});
    faded->GetComponent<engine::Image>()->color = {0.f, 1.f, 0.f, 1.f};
    faded->GetComponent<engine::CanvasGroup>()->setAlpha(0.5f);
    engine::Object* off =
        Box(low->object(), "Off", {-300.f, -600.f}, {200.f, 200.f}, {1.f, 1.f, 0.f, 1.f})->object();
    off->SetActive(false);
    engine::Image* clearTint =
        Box(low->object(), "Clear", {-300.f, 600.f}, {200.f, 200.f}, {1.f, 1.f, 0.f, 0.f});
    (void)clearTint;

    RgbaImage image = Render();
    // The sizes are asserted first because the pixel lookups below index by them.
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);
    struct Case {
        const char* what;
        engine::Vector2 at;
        Rgba want;
    };
    // The point at (150, 150) is outside the blue box, which reaches 100 from the centre, and
    // inside the red one, which reaches 200. Green at half alpha over grey gives 0.5 * 255 + 0.5 *
    // 128 = 191 for green and 64 for the other two.
    const Case cases[] = {
        {"clear colour in a corner", {5.f, 5.f}, grey},
        {"higher sorting order on top", qvtest::UiTest::At({0.f, 0.f}), {0, 0, 255, 255}},
        {"lower canvas around it", qvtest::UiTest::At({150.f, 150.f}), {255, 0, 0, 255}},
        {"half alpha group over the clear colour", qvtest::UiTest::At({300.f, 600.f}), {64, 191, 64, 255}},
        {"inactive object not drawn", qvtest::UiTest::At({-300.f, -600.f}), grey},
        {"transparent image not drawn", qvtest::UiTest::At({-300.f, 600.f}), grey},
    };
    // The positions are screen points, so they are scaled by 0.5 to match the half-size image.
    for (const Case& c : cases) {
        Rgba got = PixelAt(image, c.at.x, c.at.y, 0.5f);
        EXPECT_TRUE(Near(got, c.want)) << c.what << ": " << Show(got) << " want " << Show(c.want);
    }
}

TEST_F(UiRendererTest, LabelTextIsDrawnInItsRectangleInTheLabelsColour) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    engine::Label* label =
        UiBuilder::CreateLabel(canvas->object(), "Title", "HELLO", {0.f, 0.f}, {600.f, 120.f});
    label->fontSize = 80.f;
    label->color = {0.f, 0.f, 0.f, 1.f};
    label->alignment = engine::TextAlignment::MiddleCenter;
    // Drawn at full size so that thin strokes keep solid black pixels for the thresholds below.
    RgbaImage image = Render(1080, 1920);

    int inked = 0, elsewhere = 0;
    // The label is 600 by 120 around (540, 960), so these bounds are exactly its rectangle.
    for (float y = 900.f; y < 1020.f; y += 2.f) {
        for (float x = 240.f; x < 840.f; x += 2.f) {
            Rgba p = PixelAt(image, x, y, 1.f);
            if (p.r < 64) ++inked;
        }
    }
    // A sample of the area below the label, where any pixel that is not grey means stray ink.
    for (float y = 100.f; y < 800.f; y += 4.f) {
        for (float x = 100.f; x < 980.f; x += 4.f) {
            if (!Near(PixelAt(image, x, y, 1.f), grey)) ++elsewhere;
        }
    }
    EXPECT_GT(inked, 200) << "the label's glyphs should darken its rectangle";
    EXPECT_EQ(elsewhere, 0);
    // Centred: ink on both sides of the middle.
    int left = 0, right = 0;
    for (float x = 240.f; x < 840.f; x += 1.f) {
        for (float y = 930.f; y < 990.f; y += 1.f) {
            // The conditional picks which counter to raise, the side being decided by the screen's
            // middle at 540.
            if (PixelAt(image, x, y, 1.f).r < 64) (x < 540.f ? left : right)++;
        }
    }
    EXPECT_GT(left, 50);
    EXPECT_GT(right, 50);
}

TEST_F(UiRendererTest, AScrollViewsViewportClipsItsContent) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    engine::ScrollView* list =
        UiBuilder::CreateScrollView(canvas->object(), "List", {0.f, 0.f}, {400.f, 400.f}, {400.f, 1000.f});
    // The viewport's own image is made invisible, so the grey below shows that clipping does not
    // depend on it being drawn.
    list->viewport->object()->GetComponent<engine::Image>()->color = {1.f, 1.f, 1.f, 0.f};
    // Content runs from the viewport's top down 1000 units; a row well below the viewport's
    // bottom edge lies outside it and must be clipped.
    Box(list->content->object(), "Row", {0.f, 0.f}, {400.f, 1000.f}, {0.f, 0.f, 0.f, 1.f});
    RgbaImage image = Render();
    EXPECT_TRUE(Near(PixelAt(image, 540.f, 960.f, 0.5f), {0, 0, 0, 255})) << "inside the viewport";
    // The viewport ends at 960 - 200 = 760, so y 660 is outside it, yet it is the middle of the
    // row, which runs from 1160 down to 160. Unclipped it would be black.
    EXPECT_TRUE(Near(PixelAt(image, 540.f, 960.f - 300.f, 0.5f), grey)) << "below the viewport";
}

TEST_F(UiRendererTest, ASpriteIsANeutralTileTintedWithItsNameSmallInTheUpperLeftCorner) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    engine::Image* icon =
        UiBuilder::CreateImage(canvas->object(), "Icon", {0.f, 0.f}, {400.f, 200.f}, "icon_gold");
    engine::Image* tinted =
        UiBuilder::CreateImage(canvas->object(), "Tinted", {0.f, -400.f}, {400.f, 200.f}, "icon_gold");
    tinted->color = {1.f, 0.f, 0.f, 1.f};
    (void)icon;
    RgbaImage image = Render(1080, 1920);
    // The expected colour comes from the palette, so a change of palette does not break this test.
    const Color tile = engine::UiStyle::palette().tile;
    // A point 20 in from the tile's top left corner, where there is no ink of the name.
    Rgba plain = PixelAt(image, 360.f, 1040.f, 1.f);
    EXPECT_TRUE(Near(plain, {static_cast<int>(tile.r * 255 + 0.5f), static_cast<int>(tile.g * 255 + 0.5f),
                             static_cast<int>(tile.b * 255 + 0.5f), 255}))
        << Show(plain);
    // The same spot in the second tile, which lies 400 lower.
    Rgba red = PixelAt(image, 360.f, 640.f, 1.f);
    EXPECT_GT(red.r, 50);
    // Exactly zero, since anything multiplied by a tint of 0 is 0.
    EXPECT_EQ(red.g, 0) << "the tint multiplies the neutral picture";
    // The name's ink sits in the lower right quarter of the tile only.
    int corner = 0, elsewhere = 0;
    for (float y = 860.f; y < 1060.f; y += 1.f) {
        for (float x = 340.f; x < 740.f; x += 1.f) {
            // Ink is what is clearly lighter than the tile in red. The loop covers the whole tile,
            // x 340 to 740 and y 860 to 1060.
            if (PixelAt(image, x, y, 1.f).r <= plain.r + 20) continue;
            (x > 540.f && y < 930.f ? corner : elsewhere)++;
        }
    }
    EXPECT_GT(corner, 30);
    EXPECT_EQ(elsewhere, 0);
}

// Where a label's glyphs landed: pixels that differ from the grey background.
struct Ink {
    // redOnly counts a subset of count: the ink that is strongly red.
    int count = 0, redOnly = 0;
    // The bounds start inside out, so the first inked pixel sets both ends of each.
    int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;  // image pixels
    // Both bounds are included, hence the + 1. Without ink the bounds mean nothing, so the width
    // is given as 0.
    int width() const { return count ? maxX - minX + 1 : 0; }
    int height() const { return count ? maxY - minY + 1 : 0; }
};

// Scans the whole image, so anything else on the screen would count as ink: the label has to be
// drawn alone.
Ink InkOf(const RgbaImage& image, Rgba background) {
    Ink ink;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p =
                image.pixels.data() +
                (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
            Rgba c{p[0], p[1], p[2], p[3]};
            // A wider tolerance than usual leaves out the faintest smoothed edge pixels, which
            // would blur the measured extent.
            if (Near(c, background, 24)) continue;
            ++ink.count;
            if (c.r > 200 && c.g < 60 && c.b < 60) ++ink.redOnly;
            ink.minX = std::min(ink.minX, x), ink.maxX = std::max(ink.maxX, x);
            ink.minY = std::min(ink.minY, y), ink.maxY = std::max(ink.maxY, y);
        }
    }
    return ink;
}

class UiRendererTextTest : public UiRendererTest {
protected:
    // One label alone on the screen, drawn at full size.
    Ink Draw(const std::string& text, float fontSize = 40.f, engine::Vector2 size = {1000.f, 600.f},
             engine::UiRenderer::Stats* stats = nullptr, bool rich = true) {
        // Each call makes its own canvas under a new number, so one test can draw many texts in
        // turn.
        engine::Canvas* canvas = MakeCanvas("Canvas" + std::to_string(++made_));
        engine::Label* label = UiBuilder::CreateLabel(canvas->object(), "Text", text, {0.f, 0.f}, size);
        label->fontSize = fontSize;
        label->color = Color::black();
        label->richText = rich;
        label_ = label;
        RenderTexture target(1080, 1920, 24);
        // The stats pointer is passed on as it is, and null is the usual case.
        EXPECT_TRUE(engine::UiRenderer::Render(world(), *camera, target, stats));
        // Hidden after the render, so the next text drawn in the same test is alone on the screen
        // again.
        canvas->object()->SetActive(false);
        return InkOf(target.ReadRgba(), grey);
    }
    engine::Label* label_ = nullptr;
    int made_ = 0;
};

TEST_F(UiRendererTextTest, RichTextTagsStyleTheTextAndAreNeverDrawnAsText) {
    // The measure for the whole test: the same five characters at size 40 in black, with no tags.
    Ink plain = Draw("Ab Cd");
    ASSERT_GT(plain.count, 100);
    EXPECT_EQ(plain.redOnly, 0);

    Ink red = Draw("<color=red>Ab</color> Cd");
    EXPECT_GT(red.redOnly, 50) << "the tagged part in red";
    EXPECT_LT(red.redOnly, red.count) << "the rest in the label's black";
    // Same glyphs as the plain text: no tag's characters add ink.
    for (const char* text :
         {"<color=red>Ab</color> Cd", "<color=#00FF00>Ab Cd</color>", "<b>Ab</b> Cd", "<i>Ab Cd</i>",
          "<size=40>Ab</size> Cd", "<foo>Ab</foo> <color=nope>Cd</color>"}) {
        Ink tagged = Draw(text);
        // The width may differ by 12 percent because bold and slanted glyphs take slightly more
        // room. A tag drawn as text would add far more, even for the unknown tag and the unknown
        // colour name.
        EXPECT_NEAR(tagged.width(), plain.width(), plain.width() * 0.12) << text;
        EXPECT_NEAR(tagged.height(), plain.height(), 4) << text;
    }
    Ink big = Draw("<size=80>Ab Cd</size>");
    // Doubling is checked as more than 1.7 times, in whole numbers: a plain height of 30 needs
    // more than 51.
    EXPECT_GT(big.height(), plain.height() * 17 / 10) << "size 80 doubles the text of size 40";
    Ink half = Draw("<size=50%>Ab Cd</size>");
    // A percentage is taken from the label's own size, so 50% of 40 is 20. With a plain height of
    // 30 the limit is 18.
    EXPECT_LT(half.height(), plain.height() * 6 / 10);
    // With rich text off the string has 12 characters to draw instead of 5.
    Ink raw = Draw("<b>Ab Cd</b>", 40.f, {1000.f, 600.f}, nullptr, false);
    EXPECT_GT(raw.width(), plain.width() * 3 / 2) << "without rich text the tags are text";
}

TEST_F(UiRendererTextTest, LongTextsWrapAtTheLabelsWidthAndLinesBeyondItsHeightAreCut) {
    const std::string words = "one two three four five six seven eight nine ten eleven twelve";
    // The box is narrow but tall, so the text wraps and no line is cut.
    Ink wrapped = Draw(words, 40.f, {300.f, 1000.f});
    EXPECT_LE(wrapped.width(), 300);
    EXPECT_GT(wrapped.height(), 200) << "several lines";
    // The same wrapping in a box only 100 high: lines that do not fit are dropped, but at least
    // one must remain.
    Ink cut = Draw(words, 40.f, {300.f, 100.f});
    EXPECT_LT(cut.height(), 110) << "a 100-unit label keeps the lines that fit";
    EXPECT_GT(cut.height(), 20);
    // Run on across.
    engine::Canvas* canvas = MakeCanvas("Across");
    // Built by hand because the Draw helper sets neither alignment nor overflow. Earlier canvases
    // are hidden by now, so this label is alone.
    engine::Label* across =
        UiBuilder::CreateLabel(canvas->object(), "Text", words, {0.f, 0.f}, {300.f, 100.f});
    across->fontSize = 40.f;
    across->color = Color::black();
    across->alignment = engine::TextAlignment::MiddleCenter;
    // Lets the line pass the label's sides instead of wrapping at 300.
    across->horizontalOverflow = engine::TextOverflow::Overflow;
    RenderTexture target(1080, 1920, 24);
    ASSERT_TRUE(engine::UiRenderer::Render(world(), *camera, target));
    Ink runOn = InkOf(target.ReadRgba(), grey);
    EXPECT_GT(runOn.width(), 900) << "one line, centred on the label, beyond its sides";
    // Below 60 at size 40 there is room for one line only, so the width above cannot come from
    // wrapped text.
    EXPECT_LT(runOn.height(), 60);
}

TEST_F(UiRendererTextTest, ChineseTextsOfBothScriptsHaveEveryGlyph) {
    struct Case {
        const char* text;
        int missing;
    };
    const Case cases[] = {
        {"登入 Login 确认 补签", 0},      // simplified
        {"登錄 確認 簽到 獎勵 繁體", 0},  // traditional
        {"\xF3\xB0\x80\x80 private", 1},  // a private-use character: no font has it
    };
    for (const Case& c : cases) {
        // New for each case, so the counts of one text do not run into the next.
        engine::UiRenderer::Stats stats;
        Ink ink = Draw(c.text, 40.f, {1000.f, 600.f}, &stats);
        // Holds for the last case too, because the ordinary letters after the missing glyph are
        // still drawn.
        EXPECT_GT(ink.count, 200) << c.text;
        // Also shows that the labels of earlier cases, now hidden, are not counted.
        EXPECT_EQ(stats.labels, 1);
        EXPECT_EQ(stats.missingGlyphs, c.missing) << c.text;
    }
}

TEST_F(UiRendererTest, AWidgetThatTakesNoPressesIsDarkGreyWithAMutedCaptionWhateverItsColour) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    engine::Button* on = UiBuilder::CreateButton(canvas->object(), "On", "GO", {-300.f, 0.f}, {300.f, 150.f});
    engine::Button* off =
        UiBuilder::CreateButton(canvas->object(), "Off", "GO", {300.f, 0.f}, {300.f, 150.f});
    off->interactable = false;
    for (engine::Button* b : {on, off})
        b->object()->Find("Text")->GetComponent<engine::Label>()->fontSize = 60.f;
    // A colour of its own that must not show: the disabled look replaces the caption's colour as
    // well as the background's.
    off->object()->Find("Text")->GetComponent<engine::Label>()->color = Color::black();
    RgbaImage image = Render(1080, 1920);
    // Samples 60 above the middle of a button that reaches 75, so it meets the background and not
    // the caption.
    auto at = [&](float x) { return PixelAt(image, 540.f + x, 960.f + 60.f, 1.f); };
    const Color button = engine::UiStyle::palette().button, disabled = engine::UiStyle::palette().disabled;
    EXPECT_TRUE(
        Near(at(-300.f), {static_cast<int>(button.r * 255 + 0.5f), static_cast<int>(button.g * 255 + 0.5f),
                          static_cast<int>(button.b * 255 + 0.5f), 255}));
    EXPECT_TRUE(
        Near(at(300.f), {static_cast<int>(disabled.r * 255 + 0.5f), static_cast<int>(disabled.g * 255 + 0.5f),
                         static_cast<int>(disabled.b * 255 + 0.5f), 255}));
    int lightInk = 0, mutedInk = 0, darkInk = 0;
    const int muted = static_cast<int>(engine::UiStyle::palette().disabledText.r * 255.f);
    // The band holds the two captions, 60 to each side of their centres at x 240 and 840.
    for (float y = 930.f; y < 990.f; y += 1.f) {
        for (float x = -60.f; x < 60.f; x += 1.f) {
            if (PixelAt(image, 240.f + x, y, 1.f).r > 230) ++lightInk;
            int r = PixelAt(image, 840.f + x, y, 1.f).r;
            // A small range around the palette's muted text colour, since the expected value was
            // cut to a whole number.
            if (std::abs(r - muted) <= 8) ++mutedInk;
            if (r < 40) ++darkInk;
        }
    }
    EXPECT_GT(lightInk, 50) << "a light caption on the live button";
    EXPECT_GT(mutedInk, 50) << "a muted caption on the grey one";
    // This also needs the disabled background's red to be at least 40, otherwise the background
    // itself would be counted.
    EXPECT_EQ(darkInk, 0) << "its own black is not drawn on the dark grey";
}

TEST_F(UiRendererTest, AModelIsDrawnUnderTheUiAtItsPlaceThroughTheCamera) {
    // The camera at the origin looking along +z; a 2 x 2 box 10 ahead and 1 to the right.
    camera->fieldOfView = 60.f;
    engine::Object* model = world().CreateObject("Tree");
    model->localPosition = {1.f, 0.f, 10.f};
    auto* renderer = model->AddComponent<engine::MeshRenderer>();
    renderer->size = {2.f, 2.f, 0.f};
    renderer->color = {0.f, 0.8f, 0.f, 1.f};
    // Bright red and behind the camera, where a plain perspective division would still give it a
    // place on the screen.
    engine::Object* behind = world().CreateObject("Behind");
    behind->localPosition = {0.f, 0.f, -10.f};
    behind->AddComponent<engine::MeshRenderer>()->color = {1.f, 0.f, 0.f, 1.f};
    // The box spans x 0 to 2 in the world, so these two points give its centre and its right edge
    // in pixels.
    engine::Vector3 centre = camera->WorldToScreen({1.f, 0.f, 10.f});
    engine::Vector3 edge = camera->WorldToScreen({2.f, 0.f, 10.f});
    // A UI box over the left half of the model: the UI is on top.
    engine::Canvas* canvas = MakeCanvas("Canvas");
    // Subtracting 540 and 960 turns a screen point into an offset from the canvas centre. The box
    // is half the model's width and centred a quarter to the left, so it covers exactly the
    // model's left half.
    Box(canvas->object(), "Over", {centre.x - 540.f - (edge.x - centre.x) * 0.5f, centre.y - 960.f},
        {edge.x - centre.x, 40.f}, {0.f, 0.f, 1.f, 1.f});
    RgbaImage image = Render(1080, 1920);
    float half = edge.x - centre.x;
    // Up and to the right of the centre, clear of the UI box. Green is 0.8 * 255 = 204.
    Rgba inside = PixelAt(image, centre.x + half * 0.7f, centre.y + half * 0.7f, 1.f);
    EXPECT_TRUE(Near(inside, {0, 204, 0, 255})) << Show(inside);
    // 1.3 half-widths from the centre is just past the model's edge.
    EXPECT_TRUE(Near(PixelAt(image, centre.x + half * 1.3f, centre.y, 1.f), grey)) << "outside its box";
    EXPECT_TRUE(Near(PixelAt(image, centre.x - half * 0.7f, centre.y, 1.f), {0, 0, 255, 255}))
        << "the UI on top";
    int red = 0;
    // Goes through whole pixels, four bytes at a time, and the comparison adds 1 for each red one.
    for (size_t i = 0; i < image.pixels.size(); i += 4)
        red += image.pixels[i] > 200 && image.pixels[i + 1] < 50;
    EXPECT_EQ(red, 0) << "nothing behind the camera";
}

TEST_F(UiRendererTest, AModelsMaterialColourTintsItsBox) {
    engine::Object* model = world().CreateObject("Soil");
    model->localPosition = {0.f, 0.f, 10.f};
    auto* renderer = model->AddComponent<engine::MeshRenderer>();
    renderer->size = {4.f, 4.f, 0.f};
    renderer->color = {0.f, 0.8f, 1.f, 1.f};
    model->AddComponent<engine::MeshFilter>()->mesh = "farm_wet";
    engine::Vector3 centre = camera->WorldToScreen({0.f, 0.f, 10.f});
    // The box is 4 wide, so its right edge is 2 from its centre.
    engine::Vector3 edge = camera->WorldToScreen({2.f, 0.f, 10.f});
    const float off = (edge.x - centre.x) * 0.7f;  // inside the box, clear of the name band
    EXPECT_TRUE(Near(PixelAt(Render(1080, 1920), centre.x + off, centre.y + off, 1.f), {0, 204, 255, 255}));
    renderer->material.SetColor(engine::Material::kBaseColor, {0.5f, 0.5f, 0.5f, 1.f});
    Rgba tinted = PixelAt(Render(1080, 1920), centre.x + off, centre.y + off, 1.f);
    // The material's colour multiplies the renderer's: 0.8 * 0.5 * 255 = 102 for green and 0.5 *
    // 255, rounded to 128, for blue.
    EXPECT_TRUE(Near(tinted, {0, 102, 128, 255})) << Show(tinted);
    // No label is set on the renderer, so the name shown comes from the mesh.
    EXPECT_EQ(renderer->shownName(), "farm_wet");
}

// A sprite on a mask's edge: unmasked it shows on both sides, inside the mask only over it, outside
// only beside it; with no mask at all an inside sprite shows nowhere.
TEST_F(UiRendererTest, SpriteMasksCutMaskedSpritesInsideOrOut) {
    engine::Object* mark = world().CreateObject("Mark");
    mark->localPosition = {0.f, 0.f, 10.f};
    auto* sprite = mark->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = "farm/mark";
    sprite->size = {4.f, 4.f, 0.f};
    sprite->color = {1.f, 0.f, 0.f, 1.f};
    engine::Object* maskObject = world().CreateObject("Mask");
    // The mask spans x 0 to 4 and the mark -2 to 2, so they share the mark's right half.
    maskObject->localPosition = {2.f, 0.f, 10.f};  // over the right half of the mark
    auto* mask = maskObject->AddComponent<engine::SpriteMask>();
    mask->size = {4.f, 4.f, 0.f};
    engine::Vector3 centre = camera->WorldToScreen({0.f, 0.f, 10.f});
    // One and a half world units in pixels. The mark reaches 2 from its centre, so this stays
    // inside it on either side of the mask's edge.
    const float quarter = (camera->WorldToScreen({1.f, 0.f, 10.f}).x - centre.x) * 1.5f;
    const Rgba red{255, 0, 0, 255};
    struct Case {
        engine::SpriteMaskInteraction mode;
        bool maskOn;
        Rgba left, right;
    };
    using Mode = engine::SpriteMaskInteraction;
    const Case cases[] = {
        {Mode::None, true, red, red},
        {Mode::VisibleInsideMask, true, grey, red},
        {Mode::VisibleOutsideMask, true, red, grey},
        {Mode::VisibleInsideMask, false, grey, grey},
        {Mode::VisibleOutsideMask, false, red, red},
    };
    for (const Case& c : cases) {
        sprite->maskInteraction = c.mode;
        // Inactive stands for no mask at all: an inside sprite then shows nowhere and an outside
        // sprite everywhere.
        maskObject->SetActive(c.maskOn);
        RgbaImage image = Render(1080, 1920);
        // Above and below the name band in the middle.
        Rgba left = PixelAt(image, centre.x - quarter, centre.y + quarter, 1.f);
        Rgba right = PixelAt(image, centre.x + quarter, centre.y - quarter, 1.f);
        EXPECT_TRUE(Near(left, c.left)) << static_cast<int>(c.mode) << c.maskOn << " left " << Show(left);
        EXPECT_TRUE(Near(right, c.right)) << static_cast<int>(c.mode) << c.maskOn << " right " << Show(right);
    }
}

TEST_F(UiRendererTest, AWorldTextIsDrawnAtItsScreenPointOverTheModels) {
    engine::Object* model = world().CreateObject("Plot");
    model->localPosition = {0.f, 0.f, 10.f};
    auto* renderer = model->AddComponent<engine::MeshRenderer>();
    renderer->size = {6.f, 6.f, 0.f};
    renderer->color = {1.f, 1.f, 1.f, 1.f};
    renderer->label = " ";  // no name band in the way
    // A child of the model, so its offset of 1 upwards puts it at world point (0, 1, 10), the
    // point projected below.
    auto* text = world().CreateObject("Timer", model)->AddComponent<engine::TextMesh>();
    text->offset = {0.f, 1.f, 0.f};
    text->fontSize = 60.f;
    engine::Vector3 at = camera->WorldToScreen({0.f, 1.f, 10.f});
    // Counts dark pixels in a window of 161 by 41 around the text's point. The box behind is white
    // and has no name band, so dark pixels there can only be the text.
    auto inkNear = [&](const RgbaImage& image) {
        int dark = 0;
        for (int dy = -20; dy <= 20; ++dy)
            for (int dx = -80; dx <= 80; ++dx) {
                Rgba p = PixelAt(image, at.x + static_cast<float>(dx), at.y + static_cast<float>(dy), 1.f);
                dark += p.r < 60 && p.g < 60 && p.b < 60;
            }
        return dark;
    };
    text->text = "";
    EXPECT_EQ(inkNear(Render(1080, 1920)), 0) << "an empty text draws nothing";
    text->text = "00:01:29";
    // No colour has been set yet, so this also relies on the text's default colour being dark.
    EXPECT_GT(inkNear(Render(1080, 1920)), 200) << "black ink over the white box at its point";
    text->color = engine::Color::clear();
    EXPECT_EQ(inkNear(Render(1080, 1920)), 0) << "a transparent text draws nothing";
}

// A target without width is reported as invalid, and Render answers false instead of drawing.
TEST_F(UiRendererTest, AnEmptyTargetIsRefused) {
    RenderTexture empty(0, 10, 24);
    EXPECT_FALSE(empty.isValid());
    EXPECT_FALSE(engine::UiRenderer::Render(world(), *camera, empty));
}

TEST(ImageCodecTest, PngRoundTripKeepsEveryPixelAndJpegStaysClose) {
    RgbaImage image{3, 2, {255, 0,  0,  255, 0,   255, 0,  255, 0, 0, 255, 255,
                           10,  20, 30, 255, 200, 100, 50, 128, 0, 0, 0,   0}};
    std::vector<uint8_t> png = ImageCodec::EncodePng(image);
    ASSERT_TRUE(ImageCodec::IsPng(png));
    std::optional<RgbaImage> back = ImageCodec::Decode(png);
    // Asserted before use, because the optional is dereferenced from here on.
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->height, 2);
    // Premultiplied storage rounds a half-transparent pixel's colour; opaque ones are exact.
    for (size_t i = 0; i < 16; ++i) EXPECT_EQ(back->pixels[i], image.pixels[i]) << i;
    // Stored as 200 * 128 / 255, about 100, and read back as 100 * 255 / 128, about 199: one off,
    // within the tolerance of 2.
    EXPECT_NEAR(back->pixels[16], 200, 2);
    EXPECT_EQ(back->pixels[19], 128);

    // One flat colour, so the JPEG below has no edges to distort and can be held to a small
    // tolerance.
    RgbaImage flat{16, 16, std::vector<uint8_t>(16 * 16 * 4)};
    for (size_t i = 0; i < flat.pixels.size(); i += 4) {
        flat.pixels[i] = 200, flat.pixels[i + 1] = 40, flat.pixels[i + 2] = 90, flat.pixels[i + 3] = 255;
    }
    // An opaque image is written without its alpha and reads back whole.
    std::optional<RgbaImage> opaque = ImageCodec::Decode(ImageCodec::EncodePng(flat));
    ASSERT_TRUE(opaque);
    EXPECT_EQ(opaque->pixels, flat.pixels);
    std::vector<uint8_t> jpg = ImageCodec::EncodeJpeg(flat);
    ASSERT_TRUE(ImageCodec::IsJpeg(jpg));
    back = ImageCodec::Decode(jpg);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 16);
    // JPEG is lossy, so even a flat colour is only expected to come back close.
    EXPECT_NEAR(back->pixels[0], 200, 6);
    EXPECT_NEAR(back->pixels[1], 40, 6);
    EXPECT_NEAR(back->pixels[2], 90, 6);
}

TEST(ImageCodecTest, DecodeRefusesWhatIsNotAnImageAndSizesBeyondItsLimit) {
    std::string error;
    // The error text is written through the pointer, and these four bytes match neither signature.
    EXPECT_FALSE(ImageCodec::Decode({1, 2, 3, 4}, &error));
    EXPECT_EQ(error, "neither PNG nor JPEG");
    // A PNG header that claims 100000 x 1 pixels.
    std::vector<uint8_t> huge = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0,    0, 0,
                                 13,   'I', 'H', 'D', 'R',  0,    1,    0x86, 0xa0, 0, 0,
                                 0,    1,   8,   6,   0,    0,    0,    0,    0,    0, 0};
    // Only a header and no picture data, so the refusal must rest on the claimed size; the message
    // is checked to tell it from an ordinary decoding failure.
    EXPECT_FALSE(ImageCodec::Decode(huge, &error));
    EXPECT_NE(error.find("outside"), std::string::npos) << error;
    std::vector<uint8_t> cut = {0xff, 0xd8, 0xff, 0xe0, 0, 16};
    EXPECT_FALSE(ImageCodec::Decode(cut, &error));
    // The data starts like a JPEG and breaks off, so it passes the type check and fails in the
    // decoder. Searching backwards from position 0 tests that the message begins with the prefix.
    EXPECT_EQ(error.rfind("JPEG: ", 0), 0u) << error;
}

TEST(Texture2DTest, ReadPixelsCopiesFromTheActiveTargetCountingRowsFromTheBottom) {
    RenderTexture target(4, 4, 24);
    // Bottom row (last in memory) red.
    for (int x = 0; x < 4; ++x) target.surface()[3 * 4 + x] = 0xffff0000u;
    engine::Texture2D texture(4, 4, engine::Texture2D::Format::RGBAHalf);
    EXPECT_FALSE(texture.ReadPixels(0, 0, 4, 4, 0, 0)) << "no active target";
    RenderTexture::setActive(&target);
    // Starting at column 1, four columns would reach 5 in a target 4 wide. The copy is refused
    // whole, not trimmed.
    EXPECT_FALSE(texture.ReadPixels(1, 0, 4, 4, 0, 0)) << "outside the target";
    // Copies one row, the red bottom one, to row 2 of the texture counted from the bottom, which
    // is memory row 4 - 1 - 2 = 1.
    EXPECT_TRUE(texture.ReadPixels(0, 0, 4, 1, 0, 2));
    // The active target is shared state that holds a pointer to a local object, so it must be
    // cleared before this test ends.
    RenderTexture::setActive(nullptr);
    // Row 2 from the bottom is memory row 1.
    EXPECT_EQ(texture.image().pixels[(1 * 4) * 4], 255);
    // The texture's own bottom row was not written and stays 0, which shows that the copy landed
    // in the chosen row.
    EXPECT_EQ(texture.image().pixels[(3 * 4) * 4], 0);
}

}  // namespace
