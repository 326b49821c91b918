#pragma once
#include "engine/core/Component.h"
#include "engine/tasks/Task.h"

// Base of list cells whose buttons tell a tap from a press held past pressTimeLimit: it times the
// press, remembers which button it began on and calls EventLoneClick once when it becomes a hold.
class ButtonOrderSystem : public engine::Component {
public:
    float pressTimeLimit = 0.5f;

    // Read by tests and by the cells' own tap test.
    bool isPress() const { return _isPress; }
    float pressTimeCount() const { return _pressTimeCount; }
    int pressedButton() const { return btnIndex; }

protected:
    virtual void InitializeBtnEvent() {}
    virtual void InitializeBtnOder() {}
    virtual void EventClick() {}
    virtual void EventClick(int /*_btnIndex*/) {}
    virtual void EventLoneClick() {}
    virtual void EventPointerDown();
    virtual void EventPointerDown(int _btnIndex);
    virtual void EventPointerUp();

    bool _isPress = false;
    float _pressTimeCount = 0.f;
    int btnIndex = -1;
    engine::TaskHandle ShowPressIE;

private:
    engine::Task PressTiming();
};
