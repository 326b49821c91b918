#pragma once
#include "engine/core/Component.h"

namespace engine {

// A stand-in for a skinned mesh: nothing is drawn headless, but the mesh counts as visible while
// the component is enabled, which is all that blinking models observe.
class SkinnedMeshRenderer : public Component {
public:
    bool visible() const { return enabled() && object()->activeInTree(); }
};

}  // namespace engine
