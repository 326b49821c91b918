/*
 * Holds a drawing target as one zeroed block of words, given out raw for drawing or converted to
 * straight RGBA for reading. One process-wide pointer picks the target Texture2D::ReadPixels
 * copies from.
 */
#include "engine/render/RenderTexture.h"

#include "engine/platform/Log.h"

namespace engine {
namespace {
// Not owned: point it elsewhere, or at nullptr, before the active texture is destroyed.
RenderTexture* g_active = nullptr;
}

RenderTexture::RenderTexture(int width, int height, int depth) : depth_(depth) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        Log::Error("RenderTexture: size " + std::to_string(width) + " x " + std::to_string(height) +
                   " is outside 1.." + std::to_string(kMaxSide));
        return;
    }
    width_ = width;
    height_ = height;
    words_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
}

RgbaImage RenderTexture::ReadRgba() const {
    if (!isValid()) return {};
    return ImageCodec::FromPremultiplied(reinterpret_cast<const uint8_t*>(words_.data()), width_, height_,
                                         stride());
}

RenderTexture* RenderTexture::active() { return g_active; }
void RenderTexture::setActive(RenderTexture* texture) { g_active = texture; }

}  // namespace engine
