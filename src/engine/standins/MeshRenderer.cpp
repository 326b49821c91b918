/*
 * Works out a model's colour and name from its fields, material and MeshFilter at each call, so
 * changes to them show at once.
 */
#include "engine/standins/MeshRenderer.h"

#include "engine/core/Object.h"
#include "engine/standins/MeshFilter.h"

namespace engine {

Color MeshRenderer::shownColor() const {
    Color tint = material.GetColor(Material::kBaseColor);
    // Alpha is multiplied too: 0.85 with a tint alpha of 0.5 gives 0.425.
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

std::string MeshRenderer::shownName() const {
    if (const MeshFilter* filter = object()->GetComponent<MeshFilter>();
        filter != nullptr && filter->isLive() && !filter->mesh.empty())
        return filter->mesh;
    return label.empty() ? object()->name() : label;
}

}  // namespace engine
