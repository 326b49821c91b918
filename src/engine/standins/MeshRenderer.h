#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/standins/Material.h"

namespace engine {

// What makes a 3D object seen (a model, a plot, a figure): a box around the object's world
// position plus the centre, in a colour. There are no meshes here; the off-screen renderer draws
// the box flat through the camera, named by the object's MeshFilter mesh, else by `label`, else by
// the object's name, in its colour times the material's "_BaseColor".
class MeshRenderer : public Component {
public:
    Vector3 center;
    Vector3 size = Vector3::one();
    Color color{0.36f, 0.52f, 0.34f, 0.85f};
    std::string label;
    Material material;

    Color shownColor() const;
    std::string shownName() const;
};

}  // namespace engine
