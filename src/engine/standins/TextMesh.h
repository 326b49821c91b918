#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

// A text label in the world (a name or a countdown over an object): drawn over the 3D objects,
// centred on the screen point of the object's world position plus the offset as the camera
// sees it, `fontSize` screen pixels high whatever the distance. A transparent or empty text is
// not drawn.
class TextMesh : public Component {
public:
    std::string text;
    Color color = Color::black();
    Vector3 offset;
    float fontSize = 40.f;
};

}  // namespace engine
