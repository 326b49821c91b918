#pragma once
#include <array>
#include <functional>

#include "engine/core/Component.h"
#include "engine/tasks/Task.h"
#include "engine/ui/PointerReceiver.h"
#include "inventory/CellCallbackType.h"

class Cell_TeamBag;

// One row of the pet list: its four cells, left to right. It times presses on the cells' rarity
// frames, one press at a time: a hold past kHoldSeconds asks for the pressed cell's info page, a tap
// selects it, and the release of a hold does not also select.
class PetGroupManager : public engine::Component {
public:
    static constexpr float kHoldSeconds = 0.5f;
    static constexpr int kCells = 4;

    // Pointer relay on a cell's rarity frame.
    class PetInfoClickEvent : public engine::Component, public engine::PointerReceiver {
    public:
        PetInfoClickEvent() : PointerReceiver(kDown | kUp | kClick) {}
        std::function<void()> AcPointClick;
        std::function<void()> AcPointDown;
        std::function<void()> AcPointUp;
        void OnPointerDown(engine::PointerEventData&) override {
            if (AcPointDown) AcPointDown();
        }
        void OnPointerUp(engine::PointerEventData&) override {
            if (AcPointUp) AcPointUp();
        }
        void OnPointerClick(engine::PointerEventData&) override {
            if (AcPointClick) AcPointClick();
        }
    };

    std::function<void(int, CbFrom, CellCallbackType)> CellCallback;
    std::array<Cell_TeamBag*, kCells> _petInfoCell{};

    void PointerDownShowInfo(int _PSort);
    void PointerUpShowInfo();
    void SelectTeamSlot(int _slot);
    void OnCellCallback(CellCallbackType type, int index);

    bool isPress() const { return _isPress; }
    bool showInfo() const { return isShowInfo; }

protected:
    void OnCreate() override;

private:
    engine::Task PressTask();

    bool _isPress = false;
    float _pressTimeCount = 0.f;
    int _pressSort = -1;
    bool isShowInfo = false;
    engine::TaskHandle pressTask_;
};
