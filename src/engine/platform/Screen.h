#pragma once

namespace engine {

// The screen in pixels, origin at the bottom left, y up. Headless, it is a setting: portrait
// 1080 x 1920 until something sets a resolution; a new world restores that.
class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;
    static constexpr int kMaxSide = 16384;

    static int width();
    static int height();
    static bool fullScreen();
    static int refreshRate();
    // Sides are clamped to 1..kMaxSide.
    static void SetResolution(int width, int height, bool fullScreen, int refreshRate = 0);
};

}  // namespace engine
