/*
 * Each call looks up the current world again and forwards to its clock, so nothing is kept across
 * a change of world. With no world, times and the frame count read 0, the scale reads 1 and
 * setting it does nothing.
 */
#include "engine/platform/Time.h"

#include "engine/core/World.h"

namespace engine {
namespace {
// The clock belongs to the world, so use the pointer at once and do not store it.
Clock* CurrentClock() {
    World* w = World::CurrentOrNull();
    return w ? &w->clock() : nullptr;
}
}  // namespace

float Time::deltaTime() { return CurrentClock() ? CurrentClock()->deltaTime() : 0.f; }
float Time::unscaledDeltaTime() { return CurrentClock() ? CurrentClock()->unscaledDeltaTime() : 0.f; }
float Time::time() { return CurrentClock() ? CurrentClock()->time() : 0.f; }
float Time::unscaledTime() { return CurrentClock() ? CurrentClock()->unscaledTime() : 0.f; }
float Time::realTimeSinceStart() { return unscaledTime(); }
int64_t Time::frameCount() { return CurrentClock() ? CurrentClock()->frameCount() : 0; }
float Time::timeScale() { return CurrentClock() ? CurrentClock()->timeScale() : 1.f; }
void Time::setTimeScale(float scale) {
    if (auto* c = CurrentClock()) c->setTimeScale(scale);
}

}  // namespace engine
