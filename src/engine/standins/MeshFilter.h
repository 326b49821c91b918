#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {

// Which mesh the object's MeshRenderer shows, by the mesh's name; an empty name shows the
// renderer's own label.
class MeshFilter : public Component {
public:
    std::string mesh;
};

}  // namespace engine
