/*
 * Steps the world in real time until it reports that it has stopped, and returns the number of
 * frames. A signal or the time limit does not leave the loop but asks the application to quit,
 * once, and stepping goes on until the world stops.
 */
#include "app/RealTimeLoop.h"

#include <chrono>
#include <csignal>

#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"

namespace {
std::atomic<bool> g_signal{false};
// Only sets a flag, since little else is allowed in a signal handler; Run reads it once per frame.
extern "C" void OnSignal(int) { g_signal.store(true); }
}  // namespace

void RealTimeLoop::InstallSignalHandlers() {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
}

bool RealTimeLoop::SignalReceived() { return g_signal.load(); }

long RealTimeLoop::Run(engine::World& world, double maxSeconds, const std::function<void()>& afterFrame) {
    using clock = std::chrono::steady_clock;
    auto start = clock::now();
    auto next = start;
    long frames = 0;
    bool quitAsked = false;
    while (!world.stopped()) {
        bool timeUp =
            maxSeconds > 0 && std::chrono::duration<double>(clock::now() - start).count() >= maxSeconds;
        if ((SignalReceived() || timeUp) && !quitAsked) {
            engine::Log::Info(timeUp ? "time limit reached, quitting" : "signal received, quitting");
            engine::Application::Quit();
            quitAsked = true;
        }
        world.Step();
        ++frames;
        if (afterFrame) afterFrame();
        // Counted from the last deadline, not from now, so small delays do not add up.
        next +=
            std::chrono::nanoseconds(engine::Clock::FramePeriodNs(engine::Application::targetFrameRate()));
        auto now = clock::now();
        // At 30 fps a 200 ms frame would otherwise be followed by about five frames without a
        // wait.
        if (next < now) next = now;  // late: do not try to catch up
        world.WaitIdle(std::chrono::duration_cast<std::chrono::nanoseconds>(next - now).count(), true);
    }
    return frames;
}
