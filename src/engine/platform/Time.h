#pragma once
#include <cstdint>

namespace engine {

// The current world's clock, for code that reads the time without holding the world.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static float realTimeSinceStart();
    static int64_t frameCount();
    static float timeScale();
    static void setTimeScale(float scale);
};

}  // namespace engine
