#pragma once
#include <atomic>
#include <functional>

namespace engine {
class World;
}

// Runs a world in real time at the application's target frame rate until it stops, a signal
// arrives, or the time limit passes. Between frames the world's idle waiters get the rest of the
// frame (sockets), else the loop sleeps.
class RealTimeLoop {
public:
    static void InstallSignalHandlers();
    static bool SignalReceived();
    // Returns the number of frames run. afterFrame runs after every frame, before the wait.
    static long Run(engine::World& world, double maxSeconds, const std::function<void()>& afterFrame = {});
};
