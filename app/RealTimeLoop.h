#pragma once
#include <atomic>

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
    // Returns the number of frames run.
    static long Run(engine::World& world, double maxSeconds);
};
