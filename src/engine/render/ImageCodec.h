#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Straight RGBA pixels, 8 bits a channel, rows from the top.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

// PNG (libpng's writer, cairo's reader) and JPEG (libjpeg) for RGBA images.
class ImageCodec {
public:
    static constexpr size_t kMaxEncodedBytes = 256u << 20;
    static constexpr int kMaxSide = 16384;
    static constexpr int kDefaultJpegQuality = 75;

    // Empty (logged) when the image is not whole or the encoder fails.
    // Level 1 of 0-9: a screen of flat colours encodes in a few milliseconds, at a size close to
    // the tightest level's.
    static constexpr int kDefaultPngLevel = 1;
    static std::vector<uint8_t> EncodePng(const RgbaImage& image, int level = kDefaultPngLevel);
    static std::vector<uint8_t> EncodeJpeg(const RgbaImage& image, int quality = kDefaultJpegQuality);
    // PNG or JPEG by their signatures; none with the reason in error.
    static std::optional<RgbaImage> Decode(const std::vector<uint8_t>& bytes, std::string* error = nullptr);

    static bool IsPng(const std::vector<uint8_t>& bytes);
    // Between straight RGBA and the premultiplied native-endian ARGB words of a drawing surface.
    static RgbaImage FromPremultiplied(const uint8_t* argb, int width, int height, int stride);
    static void UnpremultiplyRow(const uint32_t* argb, uint8_t* rgba, int count);
    static void ToPremultiplied(const RgbaImage& image, uint8_t* argb, int stride);
    static bool IsJpeg(const std::vector<uint8_t>& bytes);
};

}  // namespace engine
