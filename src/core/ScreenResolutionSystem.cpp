/*
 * Changes the screen resolution from a task on the host, one frame after the request, and logs
 * that it did so. Without a host the request is dropped.
 */
#include "core/ScreenResolutionSystem.h"

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Waits.h"

namespace {
engine::Task Apply(int width, int height, bool fullscreen, int refresh) {
    co_await engine::NextFrame{};
    engine::Screen::SetResolution(width, height, fullscreen, refresh);
    engine::Log::Info("SetResolution");
}
}  // namespace

void ScreenResolutionSystem::SetResolution(int width, int height, bool fullscreen, int preferredRefreshRate) {
    if (host_ != nullptr) host_->StartTask(Apply(width, height, fullscreen, preferredRefreshRate));
}
