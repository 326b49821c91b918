#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// An off-screen image that a camera draws into: straight (not premultiplied) RGBA, 8 bits a
// channel, rows from the top. The depth buffer is a recorded setting; headless drawing is flat.
class RenderTexture {
public:
    static constexpr int kMaxSide = 16384;

    // Sides outside 1..kMaxSide leave the texture empty (isValid() false).
    RenderTexture(int width, int height, int depth);

    int width() const { return width_; }
    int height() const { return height_; }
    int depth() const { return depth_; }
    bool isValid() const { return !pixels_.empty(); }
    std::vector<uint8_t>& pixels() { return pixels_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }

    // The render target that pixel reads take from; none by default.
    static RenderTexture* active();
    static void setActive(RenderTexture* texture);

private:
    int width_ = 0;
    int height_ = 0;
    int depth_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
