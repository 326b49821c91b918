#pragma once
#include "engine/core/Component.h"

namespace engine {

// A stand-in for a particle effect: it records playing and stopping. A looping effect plays until
// stopped; one that does not loop stops by itself after its duration (scaled time times its
// simulation speed). The withChildren forms also reach the effects on objects below.
class ParticleSystem : public Component {
public:
    bool loop = true;
    float duration = 5.f;
    float simulationSpeed = 1.f;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    bool isPlaying() const { return playing_; }
    // Whether particles are still shown: playing, or stopped without being cleared.
    bool hasParticles() const { return particles_; }
    int playCount() const { return playCount_; }

protected:
    void OnFrame() override;

private:
    template <class F>
    void ForEach(bool withChildren, F&& f);
    bool playing_ = false;
    bool particles_ = false;
    float time_ = 0.f;
    int playCount_ = 0;
};

}  // namespace engine
