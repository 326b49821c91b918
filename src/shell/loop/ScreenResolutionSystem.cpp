/*
 * Starts a task on the host component that waits for the next frame, then sets the screen
 * resolution and logs that it did.
 */
#include "shell/loop/ScreenResolutionSystem.h"

#include "engine/core/Component.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/tasks/Waits.h"

namespace {
engine::Task Apply(int width, int height, bool fullscreen, int refresh) {
    co_await engine::NextFrame{};
    engine::Screen::SetResolution(width, height, fullscreen, refresh);
    engine::Log::Info("SetResolution");
}
}  // namespace

void ScreenResolutionSystem::SetResolution(int width, int height, bool fullscreen, int preferredRefreshRate) {
    // The task runs on the host, so without one the request is dropped silently.
    if (host_ != nullptr) host_->StartTask(Apply(width, height, fullscreen, preferredRefreshRate));
}
