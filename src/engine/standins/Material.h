#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace engine {

// A renderer's material: named colour properties ("_BaseColor") and texture properties
// ("_BaseMap", a picture's name). Nothing is shaded here; the off-screen renderer multiplies a
// model's colour by "_BaseColor" and names its "_BaseMap".
class Material {
public:
    static constexpr const char* kBaseColor = "_BaseColor";
    static constexpr const char* kBaseMap = "_BaseMap";

    void SetColor(std::string_view property, Color color);
    bool HasColor(std::string_view property) const;
    // White for a property never set.
    Color GetColor(std::string_view property) const;

    void SetTexture(std::string_view property, std::string texture);
    // Empty for a property never set.
    const std::string& GetTexture(std::string_view property) const;

private:
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, std::string, std::less<>> textures_;
};

}  // namespace engine
