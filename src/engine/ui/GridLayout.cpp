#include "engine/ui/GridLayout.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/UiRect.h"

namespace engine {

void GridLayout::Arrange() {
    auto* own = object()->GetComponent<UiRect>();
    if (own == nullptr) return;
    const UiRect::Rect area = own->rect();
    const int perRow = std::max(columns, 1);
    int index = 0;
    for (Object* child : object()->children()) {
        if (child->isDestroyed() || !child->activeSelf()) continue;
        auto* rect = child->GetComponent<UiRect>();
        if (rect == nullptr) continue;
        const int column = index % perRow;
        const int row = index / perRow;
        ++index;
        rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
        rect->setSize(cellSize);
        // Local positions are about the parent's pivot, as its rect() is; the child's pivot sits
        // where its own pivot falls inside the cell.
        const float left = area.x + (cellSize.x + spacing.x) * static_cast<float>(column);
        const float top = area.y + area.height - (cellSize.y + spacing.y) * static_cast<float>(row);
        child->localPosition.x = left + cellSize.x * rect->pivot.x;
        child->localPosition.y = top - cellSize.y * (1.f - rect->pivot.y);
    }
}

}  // namespace engine
