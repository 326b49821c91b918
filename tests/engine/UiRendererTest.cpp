#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/render/ImageCodec.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/UiRenderer.h"
#include "engine/standins/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiBuilder.h"
#include "support/UiTest.h"

namespace {
using engine::Color;
using engine::ImageCodec;
using engine::RenderTexture;
using engine::RgbaImage;
using engine::UiBuilder;

struct Rgba {
    int r, g, b, a;
};

// A pixel by screen position (origin bottom left) in an image of the given scale.
Rgba PixelAt(const RgbaImage& image, float screenX, float screenY, float scale) {
    int x = static_cast<int>(screenX * scale);
    int y = image.height - 1 - static_cast<int>(screenY * scale);
    const uint8_t* p =
        image.pixels.data() +
        (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
    return {p[0], p[1], p[2], p[3]};
}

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
        camera->backgroundColor = Color{0.5f, 0.5f, 0.5f, 1.f};
    }

    RgbaImage Render(int width = 540, int height = 960) {
        RenderTexture target(width, height, 24);
        EXPECT_TRUE(engine::UiRenderer::Render(world(), *camera, target));
        return target.ReadRgba();
    }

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
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);
    struct Case {
        const char* what;
        engine::Vector2 at;
        Rgba want;
    };
    const Case cases[] = {
        {"clear colour in a corner", {5.f, 5.f}, grey},
        {"higher sorting order on top", qvtest::UiTest::At({0.f, 0.f}), {0, 0, 255, 255}},
        {"lower canvas around it", qvtest::UiTest::At({150.f, 150.f}), {255, 0, 0, 255}},
        {"half alpha group over the clear colour", qvtest::UiTest::At({300.f, 600.f}), {64, 191, 64, 255}},
        {"inactive object not drawn", qvtest::UiTest::At({-300.f, -600.f}), grey},
        {"transparent image not drawn", qvtest::UiTest::At({-300.f, 600.f}), grey},
    };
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
    RgbaImage image = Render(1080, 1920);

    int inked = 0, elsewhere = 0;
    for (float y = 900.f; y < 1020.f; y += 2.f) {
        for (float x = 240.f; x < 840.f; x += 2.f) {
            Rgba p = PixelAt(image, x, y, 1.f);
            if (p.r < 64) ++inked;
        }
    }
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
    list->viewport->object()->GetComponent<engine::Image>()->color = {1.f, 1.f, 1.f, 0.f};
    // Content runs from the viewport's top down 1000 units; a row well below the viewport's
    // bottom edge lies outside it and must be clipped.
    Box(list->content->object(), "Row", {0.f, 0.f}, {400.f, 1000.f}, {0.f, 0.f, 0.f, 1.f});
    RgbaImage image = Render();
    EXPECT_TRUE(Near(PixelAt(image, 540.f, 960.f, 0.5f), {0, 0, 0, 255})) << "inside the viewport";
    EXPECT_TRUE(Near(PixelAt(image, 540.f, 960.f - 300.f, 0.5f), grey)) << "below the viewport";
}

TEST_F(UiRendererTest, ASpritesNameIsWrittenInItsRectangle) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    engine::Image* icon =
        UiBuilder::CreateImage(canvas->object(), "Icon", {0.f, 0.f}, {400.f, 200.f}, "icon_gold");
    icon->color = Color::white();
    RgbaImage image = Render(1080, 1920);
    int ink = 0;
    for (float y = 860.f; y < 1060.f; y += 1.f) {
        for (float x = 340.f; x < 740.f; x += 1.f) {
            if (PixelAt(image, x, y, 1.f).r < 200) ++ink;
        }
    }
    EXPECT_GT(ink, 50);
}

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
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->height, 2);
    // Premultiplied storage rounds a half-transparent pixel's colour; opaque ones are exact.
    for (size_t i = 0; i < 16; ++i) EXPECT_EQ(back->pixels[i], image.pixels[i]) << i;
    EXPECT_NEAR(back->pixels[16], 200, 2);
    EXPECT_EQ(back->pixels[19], 128);

    RgbaImage flat{16, 16, std::vector<uint8_t>(16 * 16 * 4)};
    for (size_t i = 0; i < flat.pixels.size(); i += 4) {
        flat.pixels[i] = 200, flat.pixels[i + 1] = 40, flat.pixels[i + 2] = 90, flat.pixels[i + 3] = 255;
    }
    std::vector<uint8_t> jpg = ImageCodec::EncodeJpeg(flat);
    ASSERT_TRUE(ImageCodec::IsJpeg(jpg));
    back = ImageCodec::Decode(jpg);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 16);
    EXPECT_NEAR(back->pixels[0], 200, 6);
    EXPECT_NEAR(back->pixels[1], 40, 6);
    EXPECT_NEAR(back->pixels[2], 90, 6);
}

TEST(ImageCodecTest, DecodeRefusesWhatIsNotAnImageAndSizesBeyondItsLimit) {
    std::string error;
    EXPECT_FALSE(ImageCodec::Decode({1, 2, 3, 4}, &error));
    EXPECT_EQ(error, "neither PNG nor JPEG");
    // A PNG header that claims 100000 x 1 pixels.
    std::vector<uint8_t> huge = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0,    0, 0,
                                 13,   'I', 'H', 'D', 'R',  0,    1,    0x86, 0xa0, 0, 0,
                                 0,    1,   8,   6,   0,    0,    0,    0,    0,    0, 0};
    EXPECT_FALSE(ImageCodec::Decode(huge, &error));
    EXPECT_NE(error.find("outside"), std::string::npos) << error;
    std::vector<uint8_t> cut = {0xff, 0xd8, 0xff, 0xe0, 0, 16};
    EXPECT_FALSE(ImageCodec::Decode(cut, &error));
    EXPECT_EQ(error.rfind("JPEG: ", 0), 0u) << error;
}

TEST(Texture2DTest, ReadPixelsCopiesFromTheActiveTargetCountingRowsFromTheBottom) {
    RenderTexture target(4, 4, 24);
    // Bottom row (last in memory) red.
    for (int x = 0; x < 4; ++x) target.surface()[3 * 4 + x] = 0xffff0000u;
    engine::Texture2D texture(4, 4, engine::Texture2D::Format::RGBAHalf);
    EXPECT_FALSE(texture.ReadPixels(0, 0, 4, 4, 0, 0)) << "no active target";
    RenderTexture::setActive(&target);
    EXPECT_FALSE(texture.ReadPixels(1, 0, 4, 4, 0, 0)) << "outside the target";
    EXPECT_TRUE(texture.ReadPixels(0, 0, 4, 1, 0, 2));
    RenderTexture::setActive(nullptr);
    // Row 2 from the bottom is memory row 1.
    EXPECT_EQ(texture.image().pixels[(1 * 4) * 4], 255);
    EXPECT_EQ(texture.image().pixels[(3 * 4) * 4], 0);
}

}  // namespace
