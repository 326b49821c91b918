#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/ImageCodec.h"

namespace engine {

// An off-screen image that a camera draws into. Like a GPU target it holds the drawing surface's
// own layout (premultiplied ARGB words in native byte order, rows from the top), so a render
// neither allocates nor converts; reads convert. The depth buffer is a recorded setting;
// headless drawing is flat.
class RenderTexture {
public:
    static constexpr int kMaxSide = 16384;

    // Sides outside 1..kMaxSide leave the texture empty (isValid() false).
    RenderTexture(int width, int height, int depth);

    int width() const { return width_; }
    int height() const { return height_; }
    int depth() const { return depth_; }
    bool isValid() const { return !words_.empty(); }
    uint32_t* surface() { return words_.data(); }
    const uint32_t* surface() const { return words_.data(); }
    int stride() const { return width_ * 4; }
    // Straight RGBA of the whole image, rows from the top.
    RgbaImage ReadRgba() const;

    // The render target that pixel reads take from; none by default.
    static RenderTexture* active();
    static void setActive(RenderTexture* texture);

private:
    int width_ = 0;
    int height_ = 0;
    int depth_ = 0;
    std::vector<uint32_t> words_;
};

}  // namespace engine
