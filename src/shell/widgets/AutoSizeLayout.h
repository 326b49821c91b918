#pragma once
#include "engine/core/Component.h"
#include "engine/tasks/Task.h"

// Stacks the children of a UI object in one column (or row), each keeping its own size, and can
// resize the object to fit them. Children that are switched off or tagged "NotInLayout" keep
// their place and are not counted. Sizes are the children's size deltas (extraSize); positions
// are anchored positions. A repeated layout runs again at the end of the next repeatFrames
// frames while child sizes settle; at most one such repeat runs per layout.
class AutoSizeLayout : public engine::Component {
public:
    static constexpr const char* kNotInLayoutTag = "NotInLayout";

    bool isLoopUpdate = false;
    bool isVertical = true;
    bool isResizeSelf = true;
    float topPad = 0.f;
    float bottomPad = 0.f;
    float leftPad = 0.f;
    float rightPad = 0.f;
    float spacing = 0.f;
    int repeatFrames = 2;
    engine::TaskHandle unpateRoutine;

    void UpdateLayout(bool isRepeat, bool isRecursive);
    void UpdateAllRect(bool isRecursive);

protected:
    void OnFrame() override;

private:
    engine::Task RepeatLayout(bool isRecursive);
};
