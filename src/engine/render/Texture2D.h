#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/ImageCodec.h"

namespace engine {

// A readable image. Headless, every format holds 8-bit RGBA pixels; the format is kept as asked.
class Texture2D {
public:
    enum class Format { RGBA32, RGBAHalf };

    Texture2D(int width, int height, Format format = Format::RGBA32, bool mipChain = false);

    int width() const { return image_.width; }
    int height() const { return image_.height; }
    Format format() const { return format_; }
    bool mipChain() const { return mipChain_; }
    const RgbaImage& image() const { return image_; }

    // Copies the rectangle (x, y, w, h; origin bottom left) of the active render target into the
    // texture at (destX, destY); false (logged) with no active target or a rectangle outside either.
    bool ReadPixels(int x, int y, int w, int h, int destX, int destY);
    std::vector<uint8_t> EncodeToPNG() const;
    std::vector<uint8_t> EncodeToJPG(int quality = ImageCodec::kDefaultJpegQuality) const;
    // Replaces size and pixels with the decoded PNG or JPEG; false (logged) leaves them.
    bool LoadImage(const std::vector<uint8_t>& bytes);

private:
    RgbaImage image_;
    Format format_;
    bool mipChain_;
};

}  // namespace engine
