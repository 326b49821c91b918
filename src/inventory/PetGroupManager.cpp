/*
 * Turns pointer events on a row's cells into a tap or a hold. A press starts a task that adds up
 * frame time; past the limit it calls the cell's OnPress, and an earlier release stops it, leaving
 * the click to call OnSelect. What a cell reports comes back through OnCellCallback, which passes
 * it on marked as coming from the bag.
 */
#include "inventory/PetGroupManager.h"

#include "engine/core/Object.h"
#include "engine/platform/Time.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Image.h"
#include "inventory/Cell_TeamBag.h"

// Wired when the row is made rather than on its first frame: a list fills and shows a row before
// that frame, and a press may come at once.
void PetGroupManager::OnCreate() {
    for (int i = 0; i < kCells; ++i) {
        Cell_TeamBag* cell = _petInfoCell[static_cast<size_t>(i)];
        if (cell == nullptr) continue;
        cell->CellCallback = [this](CellCallbackType type, int index) { OnCellCallback(type, index); };
        if (cell->RareType == nullptr) continue;
        engine::Object* frame = cell->RareType->object();
        auto* relay = frame->GetComponent<PetInfoClickEvent>();
        // Added only when the frame has none, so one relay serves the frame.
        if (relay == nullptr) relay = frame->AddComponent<PetInfoClickEvent>();
        relay->AcPointClick = [this, i] { SelectTeamSlot(i); };
        relay->AcPointDown = [this, i] { PointerDownShowInfo(i); };
        relay->AcPointUp = [this] { PointerUpShowInfo(); };
    }
}

void PetGroupManager::PointerDownShowInfo(int _PSort) {
    if (_isPress) return;
    _isPress = true;
    // Cleared at the next press, not at release, because the click that follows the release must
    // still see that the hold has fired.
    isShowInfo = false;
    _pressTimeCount = 0.f;
    _pressSort = _PSort;
    if (pressTask_) StopTask(pressTask_);
    pressTask_ = StartTask(PressTask());
}

void PetGroupManager::PointerUpShowInfo() {
    _isPress = false;
    if (pressTask_) StopTask(pressTask_);
    pressTask_ = {};
}

engine::Task PetGroupManager::PressTask() {
    while (_isPress) {
        co_await engine::NextFrame{};
        // The release may have come during the wait.
        if (!_isPress) break;
        _pressTimeCount += engine::Time::deltaTime();
        // With frames of 0.2 s the sum passes 0.5 on the third frame, at 0.6.
        if (_pressTimeCount > kHoldSeconds) {
            isShowInfo = true;
            if (_pressSort >= 0 && _pressSort < kCells && _petInfoCell[static_cast<size_t>(_pressSort)])
                _petInfoCell[static_cast<size_t>(_pressSort)]->OnPress();
            _isPress = false;
            break;
        }
    }
}

void PetGroupManager::SelectTeamSlot(int /*_slot*/) {
    if (isShowInfo) return;
    // Uses the cell noted at the press; the argument is ignored.
    if (_pressSort >= 0 && _pressSort < kCells && _petInfoCell[static_cast<size_t>(_pressSort)])
        _petInfoCell[static_cast<size_t>(_pressSort)]->OnSelect();
}

void PetGroupManager::OnCellCallback(CellCallbackType type, int index) {
    if (CellCallback) CellCallback(index, CbFrom::Bag, type);
}
