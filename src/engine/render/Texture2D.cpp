/*
 * Keeps one straight RGBA image, filled from the active render target or from encoded bytes.
 * ReadPixels overwrites a rectangle of the existing pixels, while LoadImage swaps in a whole new
 * image. A target must be made active before ReadPixels is called.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/render/RenderTexture.h"

namespace engine {

Texture2D::Texture2D(int width, int height, Format format, bool mipChain)
    : format_(format), mipChain_(mipChain) {
    // Sides are clamped, not refused: a width of 0 gives a texture 1 pixel wide.
    image_.width = std::clamp(width, 1, ImageCodec::kMaxSide);
    image_.height = std::clamp(height, 1, ImageCodec::kMaxSide);
    image_.pixels.assign(static_cast<size_t>(image_.width) * static_cast<size_t>(image_.height) * 4, 0);
}

bool Texture2D::ReadPixels(int x, int y, int w, int h, int destX, int destY) {
    const RenderTexture* src = RenderTexture::active();
    if (src == nullptr || !src->isValid()) {
        Log::Error("Texture2D.ReadPixels: no active render target");
        return false;
    }
    auto inside = [](int px, int py, int pw, int ph, int W, int H) {
        // Comparing with W - pw avoids the overflow that px + pw could hit. An empty rectangle
        // passes and copies nothing.
        return px >= 0 && py >= 0 && pw >= 0 && ph >= 0 && px <= W - pw && py <= H - ph;
    };
    if (!inside(x, y, w, h, src->width(), src->height()) || !inside(destX, destY, w, h, width(), height())) {
        Log::Error("Texture2D.ReadPixels: the rectangle lies outside the render target or the texture");
        return false;
    }
    // Both hold rows from the top; y counts from the bottom.
    for (int row = 0; row < h; ++row) {
        // With a height of 100, y + row = 0 is stored row 99. This offset counts words, one a
        // pixel; the one below counts bytes, hence its factor of 4.
        size_t from = static_cast<size_t>(src->height() - 1 - (y + row)) * static_cast<size_t>(src->width()) +
                      static_cast<size_t>(x);
        size_t to = (static_cast<size_t>(height() - 1 - (destY + row)) * static_cast<size_t>(width()) +
                     static_cast<size_t>(destX)) *
                    4;
        ImageCodec::UnpremultiplyRow(src->surface() + from, image_.pixels.data() + to, w);
    }
    return true;
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const { return ImageCodec::EncodePng(image_); }

std::vector<uint8_t> Texture2D::EncodeToJPG(int quality) const {
    return ImageCodec::EncodeJpeg(image_, quality);
}

bool Texture2D::LoadImage(const std::vector<uint8_t>& bytes) {
    std::string error;
    std::optional<RgbaImage> decoded = ImageCodec::Decode(bytes, &error);
    if (!decoded) {
        Log::Error("Texture2D.LoadImage: " + error);
        return false;
    }
    // Reached only after a full decode, so a failure leaves the old image. The format and mip
    // settings stay as constructed.
    image_ = std::move(*decoded);
    return true;
}

}  // namespace engine
