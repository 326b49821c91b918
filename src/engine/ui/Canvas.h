#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class World;

// A surface of widgets in screen space. A root canvas (no canvas above it) fills the screen; its
// scale factor turns its units into pixels. Canvases with a higher sorting order draw, and take
// the pointer, above lower ones; at equal order the later created is on top. A canvas below
// another canvas is part of that one. Creating a canvas starts the world's UI event routing.
class Canvas : public Component {
public:
    int sortingOrder = 0;
    float scaleFactor = 1.f;

    bool isRootCanvas() const;

    // Active, enabled root canvases, bottom first (the draw order).
    static std::vector<Canvas*> RootCanvases(World& world);

protected:
    void OnCreate() override;
};

}  // namespace engine
