#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/PointerReceiver.h"

namespace engine {
class Object;
}

// The tap relay of one backpack row: a tap on a cell asks to use its entry, a press held longer
// than kHoldSeconds opens its info instead. The panel writes each cell's two actions when it fills
// the row; the relay reads them when a gesture completes, so they are always the latest fill's.
// One press is timed at a time: a press on another cell meanwhile is ignored.
class ItemEventManager : public engine::Component {
public:
    static constexpr float kHoldSeconds = 0.5f;

    struct ItemInfoData {
        engine::Ref<engine::Object> ClickItem;  // the cell's object that takes the pointer
        std::function<void()> ShowInfoEvent;
        std::function<void()> UseEvent;
    };

    // Put on each cell's object: hands its click, press and release to the relay.
    class ItemInfoClickEvent : public engine::Component, public engine::PointerReceiver {
    public:
        ItemInfoClickEvent() : engine::PointerReceiver(kDown | kUp | kClick) {}
        std::function<void()> AcPointClick;
        std::function<void()> AcPointDown;
        std::function<void()> AcPointUp;
        void OnPointerDown(engine::PointerEventData&) override;
        void OnPointerUp(engine::PointerEventData&) override;
        void OnPointerClick(engine::PointerEventData&) override;
    };

    std::vector<ItemInfoData> ClickItem;
    bool _isPress = false;
    float _pressTimeCount = 0.f;
    int _pressSort = -1;
    engine::TaskHandle ShowPressIE;

    void PointerDownShowInfo(int slot);
    void PointerUpShowInfo();
    void Click(int slot);

protected:
    void OnCreate() override;

private:
    engine::Task ShowPressIEnum();
    bool infoOpened_ = false;  // the latest press opened the info; its click is dropped
};
