#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {

// A stand-in for a video player: its source address.
class VideoPlayer : public Component {
public:
    std::string url;
};

}  // namespace engine
