#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

// How a sprite in the world meets the sprite masks: drawn everywhere, only where a mask lies, or
// only where none does.
enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

// A picture in the world (a mark on the ground, a decal): a flat tile spanning its box around the
// object's world position plus the centre (one size may be 0), named by its sprite, in its colour.
// Sprites carry no pixels here, so the tile is drawn flat.
class SpriteRenderer : public Component {
public:
    std::string sprite;
    Color color = Color::white();
    Vector3 center;
    Vector3 size{1.f, 1.f, 0.f};
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
};

}  // namespace engine
