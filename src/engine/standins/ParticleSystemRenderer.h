#pragma once
#include "engine/core/Component.h"
#include "engine/standins/Material.h"

namespace engine {

// What a particle effect's particles are drawn with: its material, whose texture a caller may
// change ("_BaseMap"). Particles are not drawn headless.
class ParticleSystemRenderer : public Component {
public:
    Material material;
};

}  // namespace engine
