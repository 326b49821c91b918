#pragma once
#include <cstdint>

namespace engine {

// Seedable random numbers with the same results on every platform. The static functions share
// one generator, seeded with kDefaultSeed by every new world (so runs repeat) and by InitState;
// code that takes its random source as a parameter makes its own instance.
class Random {
public:
    static constexpr uint64_t kDefaultSeed = 20240601;

    explicit Random(uint64_t seed = kDefaultSeed) { Seed(seed); }
    void Seed(uint64_t seed);
    // 0..1, both ends possible.
    float NextValue();
    // min..max, both ends possible.
    float NextFloat(float min, float max);
    // min..max-1; max <= min gives min.
    int NextInt(int min, int maxExclusive);

    static void InitState(uint64_t seed);
    static float value();
    static float Range(float min, float max);
    static int Range(int min, int maxExclusive);

private:
    uint32_t Next();
    uint64_t state_ = 0;
};

}  // namespace engine
