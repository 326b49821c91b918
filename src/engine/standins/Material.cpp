/*
 * Holds colours and texture names in two separate maps, so one property name may have both.
 * Reading a missing property returns a default without adding an entry, which keeps HasColor true
 * only for colours that were set.
 */
#include "engine/standins/Material.h"

#include <utility>

namespace engine {

void Material::SetColor(std::string_view property, Color color) {
    // The map's transparent comparison looks up the string_view directly; a string key is built
    // only on first insertion.
    auto it = colors_.find(property);
    if (it == colors_.end()) {
        colors_.emplace(std::string(property), color);
    } else {
        it->second = color;
    }
}

bool Material::HasColor(std::string_view property) const { return colors_.find(property) != colors_.end(); }

Color Material::GetColor(std::string_view property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? Color::white() : it->second;
}

void Material::SetTexture(std::string_view property, std::string texture) {
    auto it = textures_.find(property);
    if (it == textures_.end()) {
        textures_.emplace(std::string(property), std::move(texture));
    } else {
        it->second = std::move(texture);
    }
}

const std::string& Material::GetTexture(std::string_view property) const {
    // Static, so the returned reference stays valid after the call.
    static const std::string kNone;
    auto it = textures_.find(property);
    return it == textures_.end() ? kNone : it->second;
}

}  // namespace engine
