/*
 * Builds a clip whose length is never negative: a negative or NaN length becomes 0.
 */
#include "engine/standins/AudioClip.h"

#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, double lengthSeconds)
    : name_(std::move(name)), length_(lengthSeconds > 0.0 ? lengthSeconds : 0.0) {}

}  // namespace engine
