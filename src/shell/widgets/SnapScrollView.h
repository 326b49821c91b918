#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/platform/Log.h"
#include "engine/ui/UiRect.h"
#include "shell/widgets/SnapScrollCell.h"

// A carousel that lays a pool of cells out along a scroll position measured in items: item i sits
// at cell position (i - scrollPosition) * cellInterval + scrollOffset, and only items whose cell
// position lies in 0..1 get a cell. Cells come from `cellTemplate` (its root carries a component
// derived from SnapScrollCell), at most one per visible item, reused as the carousel moves: item i
// always takes pool slot i mod pool size, a cell is refilled only when its item changes, and a cell
// without an item is deactivated. A cell is named `cellName` + its item index.
template <class TItemData, class TContext>
class SnapScrollView : public engine::Component {
public:
    using Cell = SnapScrollCell<TItemData, TContext>;
    static constexpr size_t kMaxItems = 10'000;
    static constexpr size_t kMaxCells = 64;

    engine::ObjectTemplate cellTemplate;
    engine::Ref<engine::Object> cellContainer;  // none: this object
    std::string cellName = "Cell";
    float cellInterval = 0.25f;
    float scrollOffset = 0.5f;
    float cellSpacing = 560.f;  // pixels between two neighbouring cells

    const std::vector<TItemData>& items() const { return items_; }
    const std::vector<engine::Ref<Cell>>& pool() const { return pool_; }
    float currentPosition() const { return position_; }
    TContext& context() { return context_; }

protected:
    // Takes the items (at most kMaxItems; more are cut, logged) and redraws every cell.
    void UpdateContents(std::vector<TItemData> items) {
        if (items.size() > kMaxItems) {
            engine::Log::Error("SnapScrollView: " + std::to_string(items.size()) + " items cut to " +
                               std::to_string(kMaxItems));
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(kMaxItems), items.end());
        }
        items_ = std::move(items);
        Draw(position_, true);
    }
    void Refresh() { Draw(position_, true); }
    void UpdatePosition(float position) { Draw(position, false); }

private:
    size_t PoolSize() const {
        if (cellInterval <= 0.f) return 1;
        auto span = static_cast<size_t>(std::floor(1.f / cellInterval)) + 1;
        return std::clamp<size_t>(span, 1, kMaxCells);
    }
    void Grow(size_t size) {
        engine::Object* parent = cellContainer ? cellContainer.get() : object();
        while (pool_.size() < size) {
            engine::Object* made = cellTemplate.Instantiate(parent);
            Cell* cell = made != nullptr ? made->GetComponent<Cell>() : nullptr;
            if (cell == nullptr) {
                engine::Log::Error("SnapScrollView: the cell template makes no cell");
                return;
            }
            cell->SetContext(&context_);
            made->setName(cellName);
            made->SetActive(false);
            pool_.emplace_back(cell);
        }
    }
    void Draw(float position, bool refresh) {
        position_ = position;
        if (!items_.empty() && cellInterval > 0.f) Grow(std::min(PoolSize(), items_.size()));
        std::vector<bool> used(pool_.size(), false);
        if (!items_.empty() && cellInterval > 0.f) {
            // Items whose cell position lies in 0..1, with room for rounding.
            auto last = static_cast<float>(items_.size() - 1);
            auto first =
                static_cast<int>(std::max(std::ceil(position - scrollOffset / cellInterval - 1e-4f), 0.f));
            auto end = static_cast<int>(
                std::min(std::floor(position + (1.f - scrollOffset) / cellInterval + 1e-4f), last));
            for (int n = first; n <= end && !pool_.empty(); ++n) {
                auto i = static_cast<size_t>(n);
                auto f = static_cast<float>(n);
                size_t slot = i % pool_.size();
                Cell* cell = pool_[slot].get();
                if (cell == nullptr || used[slot]) continue;
                used[slot] = true;
                float at = (f - position) * cellInterval + scrollOffset;
                if (!cell->IsVisible()) cell->SetVisible(true);
                if (refresh || cell->Index() != static_cast<int>(i)) {
                    cell->SetIndex(static_cast<int>(i));
                    cell->object()->setName(cellName + std::to_string(i));
                    cell->UpdateContent(items_[i]);
                }
                if (auto* rect = cell->object()->template GetComponent<engine::UiRect>())
                    rect->setAnchoredPosition({(at - scrollOffset) / cellInterval * cellSpacing, 0.f});
                cell->UpdatePosition(at);
            }
        }
        for (size_t slot = 0; slot < pool_.size(); ++slot) {
            Cell* cell = pool_[slot].get();
            if (used[slot] || cell == nullptr) continue;
            cell->SetIndex(-1);
            cell->object()->setName(cellName);
            if (cell->IsVisible()) cell->SetVisible(false);
        }
    }

    std::vector<TItemData> items_;
    std::vector<engine::Ref<Cell>> pool_;
    TContext context_;
    float position_ = 0.f;
};
