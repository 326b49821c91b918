/*
 * Keeps the carousel's selected index in the shared context and in step with the scroller.
 * Selections from code and from the scroller's own snapping meet in UpdateSelection, which redraws
 * the cells and reports the change once.
 */
#include "story/ScrollViewCombatChapter.h"

#include <string>
#include <utility>

#include "engine/platform/Log.h"

void ScrollViewCombatChapter::SetUp() {
    // Without a scroller the flag stays false, so a later UpdateData or SelectCell tries the
    // wiring again.
    if (setUp_ || !scroller) return;
    setUp_ = true;
    context().OnCellClicked = [this](int index) { SelectCell(index); };
    scroller->onValueChanged = [this](float position) { UpdatePosition(position); };
    scroller->onSelectionChanged = [this](int index) { UpdateSelection(index); };
}

void ScrollViewCombatChapter::UpdateData(std::vector<ItemDataCombatChapter> items) {
    SetUp();
    UpdateContents(std::move(items));
    if (scroller) scroller->SetTotalCount(static_cast<int>(this->items().size()));
}

void ScrollViewCombatChapter::SelectCell(int index) {
    SetUp();
    int count = static_cast<int>(items().size());
    // With 5 items, -1 becomes 4 and 5 becomes 0. With no items neither result is in range, and
    // the next test returns.
    if (index < 0)
        index = count - 1;
    else if (index >= count)
        index = 0;
    if (index < 0 || index >= count || index == context().SelectedIndex) return;
    // The index is stored before the scroll starts, so a report of the same index from the
    // scroller is dropped as no change.
    UpdateSelection(index);
    if (scroller) scroller->ScrollTo(index, kScrollSeconds, engine::Ease::OutCubic);
}

void ScrollViewCombatChapter::UpdateSelection(int index) {
    if (index == context().SelectedIndex) return;
    context().SelectedIndex = index;
    Refresh();
    if (onSelectionChanged) onSelectionChanged(index);
}

const ItemDataCombatChapter* ScrollViewCombatChapter::GetItemDataBySource(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= items().size()) {
        engine::Log::Error("ScrollViewCombatChapter.GetItemDataBySource: no item " + std::to_string(index));
        return nullptr;
    }
    return &items()[static_cast<size_t>(index)];
}
