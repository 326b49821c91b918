#pragma once
#include <array>

#include "shell/widgets/BtnGroup.h"
#include "shell/widgets/ButtonOrderSystem.h"

// Developer demo of the press-and-hold buttons: three buttons whose tap and hold only log.
class TestEvent : public ButtonOrderSystem {
public:
    // A tap counts when the press lasted at most this long, whatever pressTimeLimit says.
    static constexpr float kTapSeconds = 0.5f;

    std::array<BtnGroup, 3> btnGroups;

protected:
    void OnFirstFrame() override;
    void InitializeBtnEvent() override;
    void InitializeBtnOder() override;
    using ButtonOrderSystem::EventClick;
    void EventClick(int _btnIndex) override;
    void EventLoneClick() override;

private:
    void PressDown(int i);
    void PressUp(int i);
};
