#pragma once
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "shell/widgets/SnapScrollView.h"
#include "shell/widgets/SnapScroller.h"
#include "story/Context.h"
#include "story/ItemDataCombatChapter.h"

// The chapter page's carousel. Selecting a cell wraps at the ends, scrolls to it and reports it;
// a swipe that snaps to another cell reports that one. A tap on a cell does not select it.
class ScrollViewCombatChapter : public SnapScrollView<ItemDataCombatChapter, Context> {
public:
    static constexpr float kScrollSeconds = 0.35f;

    engine::Ref<SnapScroller> scroller;
    std::function<void(int)> onSelectionChanged;

    void UpdateData(std::vector<ItemDataCombatChapter> items);
    void SelectCell(int index);
    void SelectNextCell() { SelectCell(context().SelectedIndex + 1); }
    void SelectPrevCell() { SelectCell(context().SelectedIndex - 1); }
    void OnSelectionChanged(std::function<void(int)> callback) { onSelectionChanged = std::move(callback); }
    void OnCellClicked(std::function<void(int)> callback) { context().OnCellClicked = std::move(callback); }
    // The item at index, or none (logged).
    const ItemDataCombatChapter* GetItemDataBySource(int index) const;
    int SelectedIndex() { return context().SelectedIndex; }

protected:
    void OnCreate() override { SetUp(); }

private:
    void SetUp();
    void UpdateSelection(int index);

    bool setUp_ = false;
};
