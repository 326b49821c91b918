/*
 * Tracks an effect with two flags and a timer. Play, Stop and Clear hand a small change to
 * ForEach, which applies it to this effect or to those found in the object's tree. OnFrame ends an
 * effect that does not loop.
 */
#include "engine/standins/ParticleSystem.h"

#include "engine/core/World.h"

namespace engine {

template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    for (ParticleSystem* p : object()->GetComponentsInChildren<ParticleSystem>(true)) f(*p);
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        p.playing_ = true;
        p.particles_ = true;
        // Playing again mid-run restarts the timer and still counts as another play.
        p.time_ = 0.f;
        ++p.playCount_;
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForEach(withChildren, [clear](ParticleSystem& p) {
        p.playing_ = false;
        if (clear) p.particles_ = false;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) { p.particles_ = false; });
}

void ParticleSystem::OnFrame() {
    // The timer stands still while looping, so switching loop off leaves the rest of the duration
    // to run.
    if (!playing_ || loop) return;
    // A duration of 5 at simulation speed 2 ends after 2.5 s of scaled time.
    time_ += world().clock().deltaTime() * simulationSpeed;
    if (time_ >= duration) {
        playing_ = false;
        particles_ = false;
    }
}

}  // namespace engine
