/*
 * Gives each button group two logging callbacks, then adds a relay component to its button object
 * that forwards click, press and release here with the button's index. A press raises the pressed
 * overlay and passes the index to the inherited pointer-down handling; a release lowers the
 * overlay again. Taps and holds both end in the group's own callback, and only while that group is
 * interactable.
 */
#include "shell/devtools/TestEvent.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "shell/widgets/ButtonOrder.h"

using engine::Log;

void TestEvent::OnFirstFrame() {
    InitializeBtnEvent();
    InitializeBtnOder();
}

void TestEvent::InitializeBtnEvent() {
    for (size_t j = 0; j < btnGroups.size(); ++j) {
        BtnGroup& g = btnGroups[j];
        std::string n = std::to_string(j);
        // The number is captured as text by value, so the callback stays valid after the loop. It
        // counts from zero: the first button logs 0.
        g.SelectEvent = [n] { Log::Info("第" + n + "個按鈕 呼叫主控台執行 點擊事件"); };
        g.PetInfoFrameEvent = [n] { Log::Info("第" + n + "個按鈕 呼叫主控台執行 長按事件"); };
        if (!g.isInteractable) {
            if (auto* cover = g.canvasGroupSoldOut.get()) cover->setAlpha(1.f);
        }
    }
}

void TestEvent::InitializeBtnOder() {
    for (size_t j = 0; j < btnGroups.size(); ++j) {
        engine::Object* button = btnGroups[j].objBtn.get();
        if (button == nullptr) {
            Log::Warning("TestEvent: button " + std::to_string(j) + " has no object");
            continue;
        }
        int i = static_cast<int>(j);
        auto* relay = button->AddComponent<ButtonOrder>();
        relay->AcPointClick = [this, i] { EventClick(i); };
        relay->AcPointDown = [this, i] { PressDown(i); };
        relay->AcPointUp = [this, i] { PressUp(i); };
    }
}

void TestEvent::PressDown(int i) {
    if (auto* pressed = btnGroups[static_cast<size_t>(i)].canvasGroupPressed.get()) pressed->setAlpha(1.f);
    Log::Info("點");
    EventPointerDown(i);
}

void TestEvent::PressUp(int i) {
    if (auto* pressed = btnGroups[static_cast<size_t>(i)].canvasGroupPressed.get()) pressed->setAlpha(0.f);
    Log::Info("放");
    EventPointerUp();
}

void TestEvent::EventClick(int _btnIndex) {
    if (_btnIndex < 0 || static_cast<size_t>(_btnIndex) >= btnGroups.size()) return;
    BtnGroup& g = btnGroups[static_cast<size_t>(_btnIndex)];
    // The limit is inclusive: a press of exactly 0.5 s is still a tap, one of 0.6 s is not.
    if (g.isInteractable && _pressTimeCount <= kTapSeconds && g.SelectEvent) g.SelectEvent();
}

void TestEvent::EventLoneClick() {
    bool known = btnIndex >= 0 && static_cast<size_t>(btnIndex) < btnGroups.size();
    if (!known || !btnGroups[static_cast<size_t>(btnIndex)].isInteractable) {
        // A hold on an unknown or locked button ends the press here and fires no callback.
        _isPress = false;
        return;
    }
    BtnGroup& g = btnGroups[static_cast<size_t>(btnIndex)];
    if (g.PetInfoFrameEvent) g.PetInfoFrameEvent();
}
