/*
 * Keeps the screen settings in one shared State, which SetResolution overwrites and the getters
 * read. The reset hook assigns a fresh State, so the defaults live in its member initialisers.
 */
#include "engine/platform/Screen.h"

#include <algorithm>

#include "engine/core/StaticReset.h"

namespace engine {
namespace {
struct State {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    bool fullScreen = true;
    int refreshRate = 0;
};
State g_state;
StaticReset g_reset([] { g_state = State{}; });
}  // namespace

int Screen::width() { return g_state.width; }
int Screen::height() { return g_state.height; }
bool Screen::fullScreen() { return g_state.fullScreen; }
int Screen::refreshRate() { return g_state.refreshRate; }

void Screen::SetResolution(int width, int height, bool fullScreen, int refreshRate) {
    // A width of 0 is stored as 1 and 20000 as 16384.
    g_state.width = std::clamp(width, 1, kMaxSide);
    g_state.height = std::clamp(height, 1, kMaxSide);
    g_state.fullScreen = fullScreen;
    // A negative rate becomes 0, the default.
    g_state.refreshRate = std::max(0, refreshRate);
}

}  // namespace engine
