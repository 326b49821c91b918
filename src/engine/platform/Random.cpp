/*
 * Next advances a 64-bit state and mixes it into 32 bits, and each float or integer draw uses one
 * such step. The sequence after a seed therefore depends on the number and order of draws. The
 * static functions share g_shared, so a draw by one caller shifts what the others get.
 */
#include "engine/platform/Random.h"

#include "engine/core/StaticReset.h"

namespace engine {
namespace {
Random g_shared;
StaticReset g_reset([] { g_shared.Seed(Random::kDefaultSeed); });
}  // namespace

void Random::Seed(uint64_t seed) { state_ = seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull; }

uint32_t Random::Next() {
    // splitmix64, top bits
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<uint32_t>(z >> 32);
}

// Dividing by the largest 32-bit value makes the top draw exactly 1.
float Random::NextValue() { return static_cast<float>(static_cast<double>(Next()) / 4294967295.0); }

float Random::NextFloat(float min, float max) { return min + (max - min) * NextValue(); }

int Random::NextInt(int min, int maxExclusive) {
    // An empty range returns without advancing the state.
    if (maxExclusive <= min) return min;
    // Widened first, because the difference of two ints can overflow an int.
    uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - static_cast<int64_t>(min));
    // Scales the draw to 0..range-1: with range 6, a draw of 2147483648 gives 3.
    uint64_t pick = (static_cast<uint64_t>(Next()) * range) >> 32;
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(pick));
}

void Random::InitState(uint64_t seed) { g_shared.Seed(seed); }
float Random::value() { return g_shared.NextValue(); }
float Random::Range(float min, float max) { return g_shared.NextFloat(min, max); }
int Random::Range(int min, int maxExclusive) { return g_shared.NextInt(min, maxExclusive); }

}  // namespace engine
