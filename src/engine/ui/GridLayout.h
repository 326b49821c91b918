#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

// Lays the active children of its object out in rows of fixed cells from the top left of its
// rectangle, left to right, then down. It lays them out when created and in each frame step, so
// children made or removed during a frame have their places by the next frame's input.
class GridLayout : public Component {
public:
    Vector2 cellSize{100.f, 100.f};
    Vector2 spacing{0.f, 0.f};
    int columns = 1;  // below 1 counts as 1

    void Arrange();

protected:
    void OnFirstFrame() override { Arrange(); }
    void OnFrame() override { Arrange(); }
};

}  // namespace engine
