/*
 * Tells a tap from a hold on each cell. OnCreate puts a click component on the cells, whose
 * pointer events come back here with the slot number. A press starts the timer task, a release
 * stops it, and a hold past the limit runs the slot's info action. infoOpened_ carries that result
 * on to Click, which then drops the tap instead of using the entry.
 */
#include "inventory/ItemEventManager.h"

#include "engine/core/Object.h"
#include "engine/platform/Time.h"
#include "engine/tasks/Waits.h"

void ItemEventManager::ItemInfoClickEvent::OnPointerDown(engine::PointerEventData&) {
    if (AcPointDown) AcPointDown();
}

void ItemEventManager::ItemInfoClickEvent::OnPointerUp(engine::PointerEventData&) {
    if (AcPointUp) AcPointUp();
}

void ItemEventManager::ItemInfoClickEvent::OnPointerClick(engine::PointerEventData&) {
    if (AcPointClick) AcPointClick();
}

void ItemEventManager::OnCreate() {
    for (size_t j = 0; j < ClickItem.size(); ++j) {
        engine::Object* cell = ClickItem[j].ClickItem.get();
        if (cell == nullptr) continue;
        auto* relay = cell->AddComponent<ItemInfoClickEvent>();
        const int slot = static_cast<int>(j);
        // The callbacks hold a Ref and not a bare this, so an event that comes after the relay is
        // gone finds null and does nothing.
        engine::Ref<ItemEventManager> self(this);
        relay->AcPointClick = [self, slot] {
            if (ItemEventManager* m = self.get()) m->Click(slot);
        };
        relay->AcPointDown = [self, slot] {
            if (ItemEventManager* m = self.get()) m->PointerDownShowInfo(slot);
        };
        relay->AcPointUp = [self] {
            if (ItemEventManager* m = self.get()) m->PointerUpShowInfo();
        };
    }
}

void ItemEventManager::PointerDownShowInfo(int slot) {
    if (_isPress) return;
    _isPress = true;
    _pressTimeCount = 0.f;
    _pressSort = slot;
    infoOpened_ = false;
    if (ShowPressIE) StopTask(ShowPressIE);
    ShowPressIE = StartTask(ShowPressIEnum());
}

void ItemEventManager::PointerUpShowInfo() {
    // infoOpened_ stays as it is here, since the click of the same gesture can still follow and
    // Click must see it.
    _isPress = false;
    if (ShowPressIE) StopTask(ShowPressIE);
    ShowPressIE = {};
}

void ItemEventManager::Click(int slot) {
    if (infoOpened_) {
        infoOpened_ = false;
        return;
    }
    if (slot < 0 || slot >= static_cast<int>(ClickItem.size())) return;
    // A copy: the action may refill this row.
    std::function<void()> use = ClickItem[static_cast<size_t>(slot)].UseEvent;
    if (use) use();
}

engine::Task ItemEventManager::ShowPressIEnum() {
    while (_isPress) {
        co_await engine::NextFrame{};
        if (!_isPress) break;
        _pressTimeCount += engine::Time::deltaTime();
        // With frames of 0.2 s the sum runs 0.2, 0.4, 0.6, so the info opens on the third frame.
        if (_pressTimeCount > kHoldSeconds) {
            infoOpened_ = true;
            _isPress = false;
            if (_pressSort >= 0 && _pressSort < static_cast<int>(ClickItem.size())) {
                std::function<void()> info = ClickItem[static_cast<size_t>(_pressSort)].ShowInfoEvent;
                if (info) info();
            }
            break;
        }
    }
}
