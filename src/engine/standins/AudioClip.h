#pragma once
#include <string>

namespace engine {

// A sound asset as the game sees it: a name and a length in seconds. The headless engine plays
// no samples, so this is all a clip needs to carry.
class AudioClip {
public:
    AudioClip() = default;
    AudioClip(std::string name, double lengthSeconds);

    const std::string& name() const { return name_; }
    double length() const { return length_; }

    bool operator==(const AudioClip& other) const = default;

private:
    std::string name_;
    double length_ = 0.0;
};

}  // namespace engine
