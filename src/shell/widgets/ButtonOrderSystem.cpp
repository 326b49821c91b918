/*
 * Times a press in the PressTiming task, which EventPointerDown starts and EventPointerUp stops;
 * _isPress tells whether one is running. A release leaves the time and the button index in place
 * for a later tap test.
 */
#include "shell/widgets/ButtonOrderSystem.h"

#include "engine/core/World.h"
#include "engine/tasks/Waits.h"

void ButtonOrderSystem::EventPointerDown() {
    if (_isPress) return;
    _isPress = true;
    _pressTimeCount = 0.f;
    if (ShowPressIE) StopTask(ShowPressIE);
    ShowPressIE = {};
    ShowPressIE = StartTask(PressTiming());
}

void ButtonOrderSystem::EventPointerDown(int _btnIndex) {
    // A second press during one being timed keeps the first button.
    if (_isPress) return;
    btnIndex = _btnIndex;
    EventPointerDown();
}

void ButtonOrderSystem::EventPointerUp() {
    _isPress = false;
    if (ShowPressIE) StopTask(ShowPressIE);
    ShowPressIE = {};
}

engine::Task ButtonOrderSystem::PressTiming() {
    // The frame of the press counts towards the hold.
    _pressTimeCount += world().clock().deltaTime();
    co_await engine::NextFrame{};
    for (;;) {
        if (_pressTimeCount > pressTimeLimit) {
            // Runs while _isPress is still true. The test is strict: with frames of 0.25 s and a
            // limit of 0.5, the hold comes at 0.75.
            EventLoneClick();
            _isPress = false;
        }
        if (!_isPress) break;
        _pressTimeCount += world().clock().deltaTime();
        co_await engine::NextFrame{};
    }
    ShowPressIE = {};
}
